// Column-one pass-through: labels and column-one text go to the assembly file.
#pragma once

#include "source/lines.h"

namespace vask {

// Puts the next code text at the start of the line buffer, copying the
// column-one text and labels met on the way; false when the source is used up.
bool next_code_line(LineReader& lines);

}  // namespace vask
