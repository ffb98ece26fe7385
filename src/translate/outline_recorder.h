// Fills the library's Outline from what an observed run is told.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "translate/observer.h"
#include "vask/outline.h"

namespace vask {

class OutlineRecorder final : public TranslationObserver {
 public:
  // source_size: the bytes of the source, to make room for its pieces once.
  OutlineRecorder(Outline& outline, std::size_t source_size);

  void token(uint64_t line, std::size_t column, std::size_t length, TokenKind kind, bool operand) override;
  void column_one(uint64_t line, std::size_t column, std::string_view text, bool label) override;
  void comment(uint64_t line, std::size_t column, std::size_t length) override;
  void statement_written(uint64_t begin, uint64_t end, std::size_t post_lines) override;
  void jumps_to(std::string_view label) override;
  void block_opened(uint64_t label, int depth) override;
  void block_else(uint64_t label) override;
  void block_closed(uint64_t label) override;
  void block_left(uint64_t label) override;

  // Once the run is over: the assembly lines of the statements, counted in
  // the whole assembly; the statement an error ended the run in, if any.
  void finish(std::string_view assembly, bool failed);

 private:
  // A statement's assembly bytes, [begin, end) of the whole assembly.
  struct Bytes {
    uint64_t begin;
    uint64_t end;
  };
  void set_block(BlockRole role, uint64_t label);
  void add_piece(const OutlinePiece& piece);

  Outline& outline_;
  OutlineStatement pending_;  // the statement being read
  bool reading_ = false;      // pending_ has a token
  // The comment of the line read last, which is found before the line's
  // other pieces and stands after them.
  OutlinePiece comment_{};
  std::vector<Bytes> bytes_;  // of each statement of the outline
  std::unordered_map<uint64_t, long> blocks_;  // the block of each opening's label number
};

}  // namespace vask
