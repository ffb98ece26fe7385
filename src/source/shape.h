// Statement shape: one character per token, and the operand table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/format.h"
#include "source/tokens.h"

namespace vask {

inline constexpr std::size_t kShapeMax = 60;
inline constexpr std::size_t kOperandMax = 30;

// The longest operand token is an address or a string: its text and both
// quotes.
constexpr std::size_t kLongestOperand = kQuotedMax + 1;
static_assert(kExpressionMax <= kLongestOperand && kIdentifierMax <= kLongestOperand);

// One operand's text in a fixed slot of 128 bytes, its length in the last:
// a token is stored by one copy, with no capacity to check and no NUL to
// write. The slot holds the longest operand and 16 bytes more, so that any
// part of the text is a padded text.
class Operand {
 public:
  static constexpr std::size_t kCapacity = 127;

  // Copies 16 bytes at a time, the first 16 always (most texts are shorter):
  // text must be readable up to the next multiple of 16 past its start, and
  // at least 16 bytes, as a token is (see kLineSlack).
  void assign(const char* text, std::size_t length) {
    std::memcpy(text_, text, 16);
    for (std::size_t i = 16; i < length; i += 16) std::memcpy(text_ + i, text + i, 16);
    size_ = static_cast<unsigned char>(length);
  }
  std::string_view view() const { return {text_, size_}; }
  // The text, which a line copies 16 bytes at a time.
  PaddedText text() const { return {text_, size_}; }
  // The count chars of the text from position on (within the text).
  PaddedText part(std::size_t position, std::size_t count) const { return {text_ + position, count}; }
  std::size_t size() const { return size_; }
  char operator[](std::size_t i) const { return text_[i]; }
  // Removes the character at position, as the auto-increment does with its signs.
  void erase(std::size_t position) {
    std::memmove(text_ + position, text_ + position + 1, size_ - position - 1);
    --size_;
  }

 private:
  char text_[kCapacity] = {};
  unsigned char size_ = 0;
};

static_assert(kLongestOperand + 16 <= Operand::kCapacity);
static_assert((kLongestOperand + 15) / 16 * 16 <= kTokenBufferSize);

// A statement's shape, one character per token, in a fixed buffer: it is
// written where the tokens are read and rewritten in place by the families.
class Shape {
 public:
  static constexpr std::size_t npos = std::string_view::npos;

  std::size_t size() const { return size_; }
  char operator[](std::size_t i) const { return chars_[i]; }
  char front() const { return chars_[0]; }
  const char* begin() const { return chars_; }
  const char* end() const { return chars_ + size_; }
  std::string_view view() const { return {chars_, size_}; }
  operator std::string_view() const { return view(); }

  std::size_t find(char c) const { return view().find(c); }
  bool ends_with(char c) const { return size_ != 0 && chars_[size_ - 1] == c; }
  std::string_view substr(std::size_t position, std::size_t count = npos) const {
    return view().substr(position, count);
  }

  // Writing: characters go straight into the buffer, then the size is set.
  char* data() { return chars_; }
  void resize(std::size_t size) { size_ = size; }
  void assign(std::string_view text) {
    std::memcpy(chars_, text.data(), text.size());
    size_ = text.size();
  }
  // Removes count characters from position on.
  void erase(std::size_t position, std::size_t count) {
    std::memmove(chars_ + position, chars_ + position + count, size_ - position - count);
    size_ -= count;
  }

 private:
  // 8 bytes are readable from any position up to the shape's end, so that
  // patterns are compared a word at a time.
  char chars_[kShapeMax + 8] = {};
  std::size_t size_ = 0;
};

// One statement as the translator sees it. The families rewrite both the
// shape and the operand texts in place while they translate it.
struct Statement {
  Shape shape;                               // "A" per operand, else the token's character
  std::array<Operand, 32> operands;          // texts of the shape's "A"s, in order
  std::size_t operand_count = 0;
  uint32_t bracket_operands = 0;  // bit i: operand i holds a "[" or "]"
  std::size_t steps_end = 0;      // with bracket operands: where the auto-increments end in the main text
  bool is_block = false;          // the shape holds a "{" or "}"
  char lead = 0;                  // "A" when the first token is an operand or expression, else its character
};

// Reads the tokens of the next statement into statement; false when the
// source ends before the statement does (the statement is then dropped).
bool build_shape(TokenReader& tokens, Statement& statement);

}  // namespace vask
