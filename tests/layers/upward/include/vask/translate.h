// The face includes the layers of the library.
#pragma once
#include "vask/errors.h"
#include "source/lines.h"
