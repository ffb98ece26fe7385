// Column-one pass-through: labels and column-one text go to the assembly file.
#pragma once

#include "source/lines.h"

namespace vask {

// The line starts with column-one text: copies it, and the column-one text
// and labels of the lines after it, until the line starts with code text;
// false when the source is used up first.
bool pass_column_one(LineReader& lines);

// Makes the line start with the next code text, copying the
// column-one text and labels met on the way; false when the source is used
// up. Inline: it runs for every line, and most lines are code lines.
inline bool next_code_line(LineReader& lines) {
  if (!lines.read_source_line()) return false;
  return is_blank(static_cast<unsigned char>(lines.line()[0])) || pass_column_one(lines);
}

}  // namespace vask
