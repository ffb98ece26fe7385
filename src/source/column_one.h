// Column-one pass-through: labels and column-one text go to the assembly file.
#pragma once

#include "source/lines.h"

namespace vask {

// The line starts with column-one text: copies it, and the column-one text
// and labels of the lines after it, until the line starts with code text;
// false when the source is used up first. The watch (null in the plain
// run) marks the text and warns of text without its ";".
bool pass_column_one(LineReader& lines, Watch* watch);

// Makes the line start with the next code text, copying the column-one
// text and labels met on the way, and gives in start where the first token
// may begin; false when the source is used up.
inline bool next_code_line(LineReader& lines, std::size_t& start, Watch* watch) {
  if (!lines.read_source_line()) return false;
  start = lines.text_start();  // past the blanks the line reader has already seen
  return start != 0 || pass_column_one(lines, watch);
}

}  // namespace vask
