// Not a test: the helpers of the tests are not for it.
#include "vask/translate.h"
#include "testing/memory_source.h"
