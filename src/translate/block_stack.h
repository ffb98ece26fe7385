// The block stack: the run's open blocks and the label counter.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vask {

inline constexpr int kBlockLevels = 30;

// One level of the block stack.
struct BlockLevel {
  int kind = 0;        // 1 an opening level, 0 an else level
  uint64_t label = 0;  // the number of its ?Top/?Els/?End labels
  uint64_t line = 0;   // the line of the statement that opened it (its else statement)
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

}  // namespace vask
