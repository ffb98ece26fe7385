// Address auto-increment: [+x and x+] in operands become inc/dec lines.
#pragma once

#include <string>
#include <string_view>

#include "driver/format.h"
#include "source/shape.h"

namespace vask {

// Whether an operand holds a bracket, where the auto-increment forms stand.
inline bool holds_bracket(std::string_view operand) {
  for (char c : operand)
    if (c == '[' || c == ']') return true;
  return false;
}

// Removes the signs of the auto-increment forms from one operand, putting
// pre-steps into main_text and post-steps into post_text; true when a
// post-step was written.
bool expand_operand_steps(Operand& operand, Text& main_text, Text& post_text);

// The same for every operand of the statement. Inline, as most statements
// hold no bracket: they cost one pass over their operands.
inline bool expand_auto_increments(Statement& statement, Text& main_text, Text& post_text) {
  bool posted = false;
  // The last operand first, so later operands' lines come before earlier ones'.
  for (std::size_t i = statement.operand_count; i-- > 0;)
    if (holds_bracket(statement.operands[i].view()))
      posted = expand_operand_steps(statement.operands[i], main_text, post_text) || posted;
  return posted;
}

}  // namespace vask
