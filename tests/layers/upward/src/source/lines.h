// A source header that includes downwards only: the check must pass it.
#pragma once
#include "base/chars.h"
