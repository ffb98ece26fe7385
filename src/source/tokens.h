// The token reader: identifier, expression, address, string and punctuation tokens.
#pragma once

#include <cstddef>
#include <cstdint>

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
  // The watch is that of a run that marks lines or warns, or null.
  explicit TokenReader(LineReader& lines, Watch* watch = nullptr) : lines_(lines), watch_(watch) {}

  // Reads the tokens of one statement, handing each to take(token, index)
  // until take says that the statement has ended (true), or the source is
  // used up before it begins (false); index is 0 for the first token of a
  // statement. A statement cut off by the end of the source is error 2, at
  // the line it began on. A token's text is valid only until the next
  // token. Short identifiers and punctuation, most tokens, are read here;
  // the others out of line.
  template <class Take>
  bool read_statement(Take&& take) {
    const char* line = lines_.line();
    std::size_t position = read_position_;
    for (std::size_t index = 0;;) {
      auto c = static_cast<unsigned char>(line[position]);
      uint16_t classes = kCharClasses[c];
      if (classes & kAlnum) {
        std::size_t end = short_identifier_end(line, position);
        if (!is_short_identifier(line, position, end, index)) {
          read_identifier(line, position, end, index);
          if (take(token_, index++)) break;
          continue;
        }
        Token identifier = short_identifier(line, position, end);
        position = end;
        if (take(identifier, index++)) break;
        // Most identifiers are followed by punctuation, which is taken at once.
        if (!is_in(static_cast<unsigned char>(line[position]), kPunctuation)) continue;
      } else if (!(classes & kPunctuation)) {
        if (classes & kBlank) {
          ++position;
          continue;
        }
        if (c == kLineEnd) {
          if (!fetch_line(index)) return false;
          line = lines_.line();
          position = read_position_;
          continue;
        }
        if (index != 0 || (c != '\'' && c != '"')) {
          // An expression, address or string; a quote that begins a statement is punctuation.
          read_enclosed(line, position);
          if (take(token_, index++)) break;
          continue;
        }
      }
      if (take(Token{line + position++, 1, TokenKind::punctuation, false, false}, index++)) break;
    }
    read_position_ = position;
    continued_ = false;
    return true;
  }

  LineReader& lines() { return lines_; }
  // With a watch, once a statement has been read: the next one begins where
  // reading stands, unless the line is used up; warns of one led by a quote.
  void watch_next_statement();

 private:
  // The end of the run of alphanumerics, ":$_", tabs and single spaces that
  // the identifier at position starts with.
  static std::size_t short_identifier_end(const char* line, std::size_t position) {
    std::size_t end = position + 1;
    for (;;) {
      while (is_in(static_cast<unsigned char>(line[end]), kNameChar)) ++end;
      if (line[end] != ' ' || line[end + 1] == ' ') return end;
      ++end;
    }
  }

  // Whether the identifier at position is the run up to end, within the
  // limit: the byte at end begins the next token, and goes into no bracket
  // and no run of spaces.
  static bool is_short_identifier(const char* line, std::size_t position, std::size_t end, std::size_t index) {
    auto next = static_cast<unsigned char>(line[end]);
    if (!is_in(next, kPunctuation) && (next == ' ' || next == '[' || (next == '(' && index != 0))) return false;
    return end - position <= kIdentifierMax;
  }

  // The short identifier from position to end, without the blanks before the next token.
  static Token short_identifier(const char* line, std::size_t position, std::size_t end) {
    std::size_t length = end - position;
    while (is_blank(static_cast<unsigned char>(line[position + length - 1]))) --length;
    return {line + position, length, TokenKind::identifier, true, false};
  }

  // Fetches the next code line after token index of a statement, or inside
  // a token (kInsideToken); false at the end of the source, which only the
  // first token may meet.
  static constexpr std::size_t kInsideToken = ~std::size_t{0};
  bool fetch_line(std::size_t index) {
    if (index != 0) return fetch_continuation(index);
    if (watch_ != nullptr) return fetch_watched_line(index);
    return fetch_code_line(nullptr);
  }
  // The next code line, the column-one text on the way seen by the watch (or null).
  bool fetch_code_line(Watch* watch) {
    std::size_t start = 0;
    if (!next_code_line(lines_, start, watch)) return false;
    read_position_ = start;
    return true;
  }
  [[gnu::noinline]] bool fetch_continuation(std::size_t index);
  [[gnu::cold, gnu::noinline]] bool fetch_watched_line(std::size_t index);
  void warn_of_quote_lead(const char* text);

  // Reads the expression, address or string at position into token_, moving
  // line and position past it.
  void read_enclosed(const char*& line, std::size_t& position) {
    read_position_ = position + 1;
    read_enclosed_token();
    line = lines_.line();
    position = read_position_;
  }

  void read_identifier(const char* line, std::size_t& position, std::size_t end, std::size_t index);
  void read_enclosed_token();
  void read_expression();
  void read_quoted();
  void set_token(const char* text, std::size_t length);
  [[noreturn]] void fail(ErrorKind kind);

  LineReader& lines_;
  Watch* watch_;  // null in the plain run
  std::size_t read_position_ = 0;
  // The statement being read runs on past the line it began on, noted when
  // it first did; that line is where the end of the source cuts it off.
  bool continued_ = false;
  SourceLine began_;
  Token token_{buffer_};
  char buffer_[kTokenBufferSize] = {};  // a token whose text is not a run of the line
};

}  // namespace vask
