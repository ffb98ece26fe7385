// Address auto-increment: [+x and x+] in operands become inc/dec lines.
#pragma once

#include <string>

#include "driver/format.h"
#include "source/shape.h"

namespace vask {

// Removes the signs of the auto-increment forms from the operands, putting
// pre-steps into main_text and post-steps into post_text; true when a
// post-step was written.
bool expand_auto_increments(Statement& statement, Text& main_text, Text& post_text);

}  // namespace vask
