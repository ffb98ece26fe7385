// The token reader: identifier, expression, address, string and punctuation tokens.
#pragma once

#include <array>
#include <cstddef>

#include "driver/errors.h"
#include "source/column_one.h"
#include "source/lines.h"

namespace vask {

inline constexpr std::size_t kTokenBufferSize = 300;
inline constexpr std::size_t kIdentifierMax = 30;  // last position of an identifier token
inline constexpr std::size_t kExpressionMax = 100; // last position of an expression token
inline constexpr std::size_t kQuotedMax = 100;     // last position of an address or string token

// What a character of the code text begins: a token of some kind, or nothing.
enum class TokenStart : unsigned char {
  punctuation,
  identifier,
  expression,
  address,
  string,    // punctuation when it begins a statement
  blank,
  line_end,  // the NUL after the text of the line
};

// The start of every character; built from the character classes.
extern const std::array<TokenStart, 256> kTokenStarts;

// True for an alphanumeric character, looked up in the table.
inline bool begins_identifier(char c) {
  return kTokenStarts[static_cast<unsigned char>(c)] == TokenStart::identifier;
}

// Cuts the code text into tokens, fetching code lines as it goes.
class TokenReader {
 public:
  explicit TokenReader(LineReader& lines) : lines_(lines) {}

  // Reads the next token; tokens_before is 0 for the first token of a
  // statement. False when the source is used up. Inline, like the statement
  // peek: they run for every token and every statement, and most tokens
  // are a single character.
  bool next_token(std::size_t tokens_before) {
    TokenStart start;
    if (!skip_blanks(start)) return false;
    const char* first = lines_.line() + read_position_++;
    // A quote that begins a statement is punctuation.
    if (start == TokenStart::punctuation || (start == TokenStart::string && tokens_before == 0)) {
      token_ = first;
      token_length_ = 1;
      return true;
    }
    if (start == TokenStart::identifier) {
      read_identifier(tokens_before);
      return true;
    }
    if (start == TokenStart::expression) return read_expression();
    read_quoted();
    return true;
  }

  // Stores the lead character of the next statement without consuming it:
  // "A" for a letter, digit, "(" or "[", else the character. False at the end.
  // The blanks before the statement are passed over: they belong to no token.
  bool peek_statement(char& lead) {
    TokenStart start;
    if (!skip_blanks(start)) return false;
    bool operand = start == TokenStart::identifier || start == TokenStart::expression ||
                   start == TokenStart::address;
    lead = operand ? 'A' : lines_.line()[read_position_];
    return true;
  }

  // The text of the last token read: token_length() bytes, not NUL-terminated.
  // Most tokens are read where they stand in the line buffer, so the text
  // stays valid only until the next call.
  const char* token() const { return token_; }
  std::size_t token_length() const { return token_length_; }
  LineReader& lines() { return lines_; }

 private:
  // Moves the read position onto the next character that is not blank,
  // fetching code lines on the way, and gives what it starts; false when
  // the source is used up.
  bool skip_blanks(TokenStart& start) {
    const char* line = lines_.line();
    std::size_t position = read_position_;
    for (;;) {
      start = kTokenStarts[static_cast<unsigned char>(line[position])];
      if (start == TokenStart::blank) {
        ++position;
      } else if (start == TokenStart::line_end) {
        if (!fetch_line()) return false;
        line = lines_.line();  // each line lies where it was read
        position = 0;
      } else {
        read_position_ = position;
        return true;
      }
    }
  }

  // Fetches the next code line; false at the end of the source.
  bool fetch_line() {
    if (!next_code_line(lines_)) return false;
    read_position_ = 0;
    return true;
  }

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
