// Blocks: what the jumps share with the block statements (families.h).
#pragma once

#include "base/format.h"

namespace vask {

class Translator;

// The level of the n-th construct enclosing the construct level; error 7 past the outermost.
int step_out_constructs(Translator& t, int construct_level, int n);

// What stands before a jump's target: "short " for a short jump, nothing for a near one.
PaddedText jump_distance(bool near);

}  // namespace vask
