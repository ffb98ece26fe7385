// The block stack: the run's open blocks and the label counter.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/format.h"

namespace vask {

inline constexpr int kBlockLevels = 30;

// One level of the block stack.
struct BlockLevel {
  int kind = 0;        // 1 an opening level, 0 an else level
  uint64_t label = 0;  // the number of its ?Top/?Els/?End labels
  SourceLine opened_at;  // the line of the statement that opened it (its else statement)
};

// What every generated label of a run starts with after its "?": nothing,
// or the text of --label-prefix. Its bytes are padded as a line's texts are.
class LabelPrefix {
 public:
  LabelPrefix() = default;
  explicit LabelPrefix(std::string_view text) : bytes_(text), size_(text.size()) {
    bytes_.resize((text.size() / 16 + 2) * 16, '\0');
  }

  bool empty() const { return size_ == 0; }
  PaddedText text() const { return {bytes_.data(), size_}; }

 private:
  std::string bytes_;
  std::size_t size_ = 0;
};

// The run's open blocks and the label counter shared by blocks and long jumps.
struct BlockStack {
  std::array<BlockLevel, kBlockLevels> levels{};
  int depth = -1;             // index of the innermost level; -1 when none is open
  uint64_t label_counter = 1; // next label number; never wraps
  LabelPrefix label_prefix;   // what each label starts with after its "?"

  // The index of the innermost construct's opening level; -1 when none is open.
  int construct_level() const {
    if (depth < 0) return -1;
    return levels[static_cast<std::size_t>(depth)].kind == 0 ? depth - 1 : depth;
  }
  uint64_t take_label() { return label_counter++; }
};

}  // namespace vask
