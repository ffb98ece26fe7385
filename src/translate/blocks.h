// Blocks: generated labels, opening, closing and else statements, over the block stack.
#pragma once

#include "base/format.h"

namespace vask {

class Translator;

// Translates an opening, closing or else statement (its shape holds "{" or "}").
void translate_block_statement(Translator& t);

// The level of the n-th construct enclosing the construct level; error 7 past the outermost.
int step_out_constructs(Translator& t, int construct_level, int n);

// What stands before a jump's target: "short " for a short jump, nothing for a near one.
PaddedText jump_distance(bool near);

}  // namespace vask
