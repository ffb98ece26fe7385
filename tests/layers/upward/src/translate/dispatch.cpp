// Not translate's top file: the library's face is above it.
#include "vask/translate.h"
#include "testing/memory_source.h"
