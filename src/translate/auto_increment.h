// Address auto-increment: [+x and x+] in operands become inc/dec lines.
#pragma once

#include <bit>
#include <cstdint>

#include "base/format.h"
#include "source/shape.h"

namespace vask {

// Removes the signs of the auto-increment forms from one operand, putting
// pre-steps into main_text and post-steps into post_text; true when a
// post-step was written.
bool expand_operand_steps(Operand& operand, Text& main_text, Text& post_text);

// The same for every operand of the statement that holds a bracket, as the
// token reader has marked them.
// Where the steps end in the main text is noted in the statement.
inline bool expand_auto_increments(Statement& statement, Text& main_text, Text& post_text) {
  bool posted = false;
  for (uint32_t marked = statement.bracket_operands; marked != 0;) {
    // The last operand first, so later operands' lines come before earlier ones'.
    std::size_t i = static_cast<std::size_t>(std::bit_width(marked) - 1);
    marked &= ~(uint32_t{1} << i);
    posted = expand_operand_steps(statement.operands[i], main_text, post_text) || posted;
    statement.steps_end = main_text.size();
  }
  return posted;
}

}  // namespace vask
