// Blocks: the block stack, generated labels, opening, closing and else statements.
#pragma once

#include <array>
#include <cstdint>

#include "base/errors.h"
#include "base/format.h"

namespace vask {

class Translator;

inline constexpr int kBlockLevels = 30;

// One level of the block stack.
struct BlockLevel {
  int kind = 0;        // 1 an opening level, 0 an else level
  uint64_t label = 0;  // the number of its ?Top/?Els/?End labels
  SourceLine opened_at;  // the line of the statement that opened it (its else statement)
};

// The run's open blocks and the label counter shared by blocks and long jumps.
struct BlockStack {
  std::array<BlockLevel, kBlockLevels> levels{};
  int depth = -1;             // index of the innermost level; -1 when none is open
  uint64_t label_counter = 1; // next label number; never wraps

  // The index of the innermost construct's opening level; -1 when none is open.
  int construct_level() const {
    if (depth < 0) return -1;
    return levels[static_cast<std::size_t>(depth)].kind == 0 ? depth - 1 : depth;
  }
  uint64_t take_label() { return label_counter++; }
};

// Translates an opening, closing or else statement (its shape holds "{" or "}").
void translate_block_statement(Translator& t);

// The level of the n-th construct enclosing the construct level; error 7 past the outermost.
int step_out_constructs(Translator& t, int construct_level, int n);

// What stands before a jump's target: "short " for a short jump, nothing for a near one.
PaddedText jump_distance(bool near);

}  // namespace vask
