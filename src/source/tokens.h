// The token reader: identifier, expression, address, string and punctuation tokens.
#pragma once

#include <cstddef>

#include "base/chars.h"
#include "base/errors.h"
#include "source/column_one.h"
#include "source/lines.h"

namespace vask {

inline constexpr std::size_t kTokenBufferSize = 300;
inline constexpr std::size_t kIdentifierMax = 30;  // last position of an identifier token
inline constexpr std::size_t kExpressionMax = 100; // last position of an expression token
inline constexpr std::size_t kQuotedMax = 100;     // last position of an address or string token

// The kinds of token, told by their first byte.
enum class TokenKind : unsigned char {
  punctuation,  // one byte; a quote too, when it begins a statement
  identifier,   // begins with a letter or digit
  expression,   // "(...)", the text between the parentheses
  address,      // "[...]"
  string,       // '...' or "..."
};

// One token: its text (not NUL-terminated), and what the shape needs of it.
struct Token {
  const char* text = nullptr;
  std::size_t length = 0;
  TokenKind kind = TokenKind::punctuation;
  bool operand = false;        // an operand ("A" in the shape); "(+)" is the punctuation it holds
  bool holds_bracket = false;  // holds a "[" or "]", where the address auto-increments stand
};

// Cuts the code text into tokens, fetching code lines as it goes.
class TokenReader {
 public:
  explicit TokenReader(LineReader& lines) : lines_(lines) {}

  // Reads the tokens of one statement, handing each to take(token, index)
  // until take says that the statement has ended (true), or the source ends
  // first (false); index is 0 for the first token of a statement. A token's
  // text is valid only until the next token.
  template <class Take>
  bool read_statement(Take&& take) {
    const char* line = lines_.line();
    std::size_t position = read_position_;
    for (std::size_t index = 0;; ++index) {
      auto c = static_cast<unsigned char>(line[position]);
      uint8_t classes = kCharClasses[c];
      if (classes & kAlnum) {
        Token token;
        if (read_short_identifier(line, position, index, token)) {
          if (take(token, index)) break;
          // Most identifiers are followed by punctuation, which is taken at once.
          c = static_cast<unsigned char>(line[position]);
          if (!is_in(c, kPunctuation)) continue;
          ++index;
        } else if (!read_long_token(line, position, index)) {
          return false;
        } else if (take(token_, index)) {
          break;
        } else {
          continue;
        }
      } else if (!(classes & kPunctuation)) {
        if (classes & kBlank) {
          ++position;
          --index;
          continue;
        }
        if (c == '\0') {
          if (!fetch_line()) return false;
          line = lines_.line();
          position = read_position_;
          --index;
          continue;
        }
        if (index != 0 || (c != '\'' && c != '"')) {  // a quote that begins a statement is punctuation
          if (!read_long_token(line, position, index)) return false;
          if (take(token_, index)) break;
          continue;
        }
      }
      if (take(Token{line + position++, 1, TokenKind::punctuation, false, false}, index)) break;
    }
    read_position_ = position;
    return true;
  }

  LineReader& lines() { return lines_; }

 private:
  // Reads the identifier at position if it is a run of the line that ends
  // where the next token begins: alphanumerics, ":$_", tabs and single
  // spaces, within the limit. False, with nothing read, for any other.
  static bool read_short_identifier(const char* line, std::size_t& position, std::size_t index, Token& token) {
    std::size_t end = position + 1;
    for (;;) {
      while (is_in(static_cast<unsigned char>(line[end]), kNameChar)) ++end;
      if (line[end] != ' ' || line[end + 1] == ' ') break;
      ++end;
    }
    auto next = static_cast<unsigned char>(line[end]);
    if (!is_in(next, kPunctuation) && (next == ' ' || next == '[' || (next == '(' && index != 0))) return false;
    if (end - position > kIdentifierMax) return false;
    std::size_t length = end - position;
    while (line[position + length - 1] == ' ' || line[position + length - 1] == '\t') --length;
    token = {line + position, length, TokenKind::identifier, true, false};
    position = end;
    return true;
  }

  // Fetches the next code line; false at the end of the source.
  bool fetch_line() {
    std::size_t start = 0;
    if (!next_code_line(lines_, start)) return false;
    read_position_ = start;
    return true;
  }

  // Reads a token that is not one byte or a short identifier into token_,
  // moving line and position past it; false when the source is used up.
  bool read_long_token(const char*& line, std::size_t& position, std::size_t index) {
    read_position_ = position;
    if (!read_long_token(index)) return false;
    line = lines_.line();
    position = read_position_;
    return true;
  }
  bool read_long_token(std::size_t index);
  void read_identifier(std::size_t index);
  bool read_expression();
  void read_quoted();
  void set_token(const char* text, std::size_t length);
  [[noreturn]] void fail(ErrorKind kind);

  LineReader& lines_;
  std::size_t read_position_ = 0;
  Token token_{buffer_};
  char buffer_[kTokenBufferSize] = {};  // a token whose text is not a run of the line
};

}  // namespace vask
