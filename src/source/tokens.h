// The token reader: identifier, expression, address, string and punctuation tokens.
#pragma once

#include <cstddef>

#include "driver/errors.h"
#include "source/lines.h"

namespace vask {

inline constexpr std::size_t kTokenBufferSize = 300;
inline constexpr std::size_t kIdentifierMax = 30;  // last position of an identifier token
inline constexpr std::size_t kExpressionMax = 100; // last position of an expression token
inline constexpr std::size_t kQuotedMax = 100;     // last position of an address or string token

// Cuts the code text into tokens, fetching code lines as it goes.
class TokenReader {
 public:
  explicit TokenReader(LineReader& lines) : lines_(lines) {}

  // Reads the next token; tokens_before is 0 for the first token of a
  // statement. False when the source is used up.
  bool next_token(std::size_t tokens_before);

  // Stores the lead character of the next statement without consuming it:
  // "A" for a letter, digit, "(" or "[", else the character. False at the end.
  bool peek_statement(char& lead);

  // The text of the last token read: token_length() bytes, not NUL-terminated.
  // Most tokens are read where they stand in the line buffer, so the text
  // stays valid only until the next call.
  const char* token() const { return token_; }
  std::size_t token_length() const { return token_length_; }
  LineReader& lines() { return lines_; }

 private:
  bool fetch_line();
  bool skip_blanks();
  void read_identifier(std::size_t tokens_before);
  bool read_expression();
  void read_quoted();
  void set_token(const char* text, std::size_t length);
  [[noreturn]] void fail(ErrorKind kind);

  LineReader& lines_;
  std::size_t read_position_ = 0;
  const char* token_ = buffer_;
  std::size_t token_length_ = 0;
  char buffer_[kTokenBufferSize] = {};  // a token whose text is not a run of the line
};

}  // namespace vask
