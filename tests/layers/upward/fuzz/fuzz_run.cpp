// A tool over the library reaches past its face.
#include "vask/translate.h"
#include "base/streams.h"
