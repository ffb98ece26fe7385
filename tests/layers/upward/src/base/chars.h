// A base header that reaches up into source: the check must name this line.
#pragma once
#include "source/lines.h"
