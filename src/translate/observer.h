// What a run that outlines the source is told as it translates: what each
// statement wrote, the labels it jumps to, the blocks it opens and closes.
#pragma once

#include <cstdint>
#include <string_view>

#include "source/observer.h"

namespace vask {

class TranslationObserver : public ReadingObserver {
 public:
  // The statement read last was written: the bytes [begin, end) of the whole
  // assembly, the last post_lines lines its post-increments.
  virtual void statement_written(uint64_t begin, uint64_t end, std::size_t post_lines) = 0;
  // The statement jumps to or calls the label.
  virtual void jumps_to(std::string_view label) = 0;
  // The statement opens a block whose labels have the number, within depth
  // enclosing blocks; opens an else part of the block whose opening had the
  // number; closes it; jumps to its end or top.
  virtual void block_opened(uint64_t label, int depth) = 0;
  virtual void block_else(uint64_t label) = 0;
  virtual void block_closed(uint64_t label) = 0;
  virtual void block_left(uint64_t label) = 0;
};

}  // namespace vask
