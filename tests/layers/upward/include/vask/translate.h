// The face includes the layers of the library.
#pragma once
#include "source/lines.h"
