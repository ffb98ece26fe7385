// The token reader: identifier, expression, address, string and punctuation tokens.
#pragma once

#include <array>
#include <cstddef>

#include "base/errors.h"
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

// What the character c begins; a quote counts as a string here.
constexpr TokenStart token_start_of(unsigned char c) {
  if (is_alnum(c)) return TokenStart::identifier;
  if (is_blank(c)) return TokenStart::blank;
  switch (c) {
    case '\0': return TokenStart::line_end;
    case '(': return TokenStart::expression;
    case '[': return TokenStart::address;
    case '\'': case '"': return TokenStart::string;
    default: return TokenStart::punctuation;
  }
}

// The start of every character, looked up.
extern const std::array<TokenStart, 256> kTokenStarts;

// What a byte between statements is to a reader of the line as read, whose
// text may end at its first LF, CR or backslash as well as at a NUL. A cut
// line holds neither LF nor CR, but may hold a backslash that a quote
// protected from being taken for a comment.
enum class Gap : unsigned char { token, blank, line_end, backslash };
inline constexpr std::array<Gap, 256> kGaps = [] {
  std::array<Gap, 256> gaps{};
  for (int c = 0; c < 256; ++c) {
    auto byte = static_cast<unsigned char>(c);
    gaps[c] = ends_line_as_read(byte) ? Gap::line_end : is_blank(byte) ? Gap::blank : Gap::token;
  }
  gaps['\\'] = Gap::backslash;
  return gaps;
}();

// True for an alphanumeric character, looked up in the table.
inline bool begins_identifier(char c) {
  return kTokenStarts[static_cast<unsigned char>(c)] == TokenStart::identifier;
}

// Whether c carries an identifier on outside brackets (a space does too,
// unless it follows a space).
constexpr bool continues_identifier(unsigned char c) {
  return is_alnum(c) || c == ':' || c == '$' || c == '_' || c == '\t';
}

// What a character does to the identifier token being read.
enum class IdentifierRole : unsigned char {
  ends,      // ends the token and begins the next one
  kept,      // belongs to the token
  space,     // belongs to the token unless it follows a space
  opens,     // belongs to the token and opens a bracket
  closes,    // belongs to the token and closes a bracket
  line_end,  // the line ends inside a bracket
};

// The roles of every character outside brackets and inside them.
struct IdentifierRoles {
  std::array<IdentifierRole, 256> outside{};
  std::array<IdentifierRole, 256> inside{};
};

// For the first token of a statement, where parentheses do not nest, and for the later ones.
extern const IdentifierRoles kFirstTokenRoles;
extern const IdentifierRoles kLaterTokenRoles;

// One token: its text (not NUL-terminated), and what the shape needs of it.
struct Token {
  const char* text = nullptr;
  std::size_t length = 0;
  TokenStart start = TokenStart::punctuation;  // the kind of token, by its first character
  bool operand = false;        // an operand ("A" in the shape) rather than punctuation
  bool holds_bracket = false;  // holds a "[" or "]", where the address auto-increments stand
};

// Cuts the code text into tokens, fetching code lines as it goes.
class TokenReader {
 public:
  explicit TokenReader(LineReader& lines) : lines_(lines) {}

  // Reads the next token; tokens_before is 0 for the first token of a
  // statement. False when the source is used up.
  bool next_token(std::size_t tokens_before) {
    const char* line = lines_.line();
    std::size_t position = read_position_;
    if (!read_token(line, position, tokens_before, token_)) return false;
    read_position_ = position;
    return true;
  }

  // Reads the tokens of one statement, handing each to take(token, index)
  // until take says that the statement has ended (true), or the source ends
  // first (false). Inline, with the read position in a local on the way: it
  // runs for every token, and most tokens are a character or a short run.
  // The count of tokens starts at first_index for a statement whose first
  // tokens have been read another way.
  template <class Take>
  bool read_statement(Take&& take, std::size_t first_index = 0) {
    const char* line = lines_.line();
    std::size_t position = read_position_;
    for (std::size_t index = first_index;; ++index) {
      Token token;
      if (!read_token(line, position, index, token)) return false;
      if (take(token, index)) break;
    }
    read_position_ = position;
    return true;
  }

  // The last token that next_token read. Most tokens are read where they
  // stand in the line, so the text stays valid only until the next call.
  const char* token() const { return token_.text; }
  std::size_t token_length() const { return token_.length; }
  LineReader& lines() { return lines_; }

  // Moves onto the next character that is not blank, fetching code lines on
  // the way; false when the source is used up. A reader of its own then
  // takes the line from position() and gives back where it stopped.
  // It reads the line as read, which it leaves uncut.
  bool skip_to_token() {
    const char* line = lines_.line_as_read();
    std::size_t position = read_position_;
    for (;;) {
      Gap gap;
      while ((gap = kGaps[static_cast<unsigned char>(line[position])]) == Gap::blank) ++position;
      if (gap == Gap::token || (gap == Gap::backslash && lines_.is_cut())) break;
      if (!fetch_line()) return false;
      line = lines_.line_as_read();
      position = read_position_;
    }
    read_position_ = position;
    return true;
  }
  std::size_t position() const { return read_position_; }
  void move_to(std::size_t position) { read_position_ = position; }

 private:
  // Reads the token at position of line into token, moving both on (a token
  // may run over lines); false when the source is used up.
  bool read_token(const char*& line, std::size_t& position, std::size_t tokens_before, Token& token) {
    TokenStart start;
    if (!skip_blanks(line, position, start)) return false;
    // A quote that begins a statement is punctuation.
    if (start == TokenStart::punctuation || (start == TokenStart::string && tokens_before == 0)) {
      token = {line + position++, 1, TokenStart::punctuation, false, false};
      return true;
    }
    if (start == TokenStart::identifier && read_plain_identifier(line, position, tokens_before, token))
      return true;
    // Every other token is read from the stored position, out of line.
    read_position_ = position + 1;
    token_.start = start;
    if (!read_long_token(start, tokens_before)) return false;
    token = token_;
    line = lines_.line();
    position = read_position_;
    return true;
  }

  // Moves position onto the next character that is not blank, fetching code
  // lines on the way, and gives what it starts; false when the source is used up.
  bool skip_blanks(const char*& line, std::size_t& position, TokenStart& start) {
    for (;;) {
      while ((start = kTokenStarts[static_cast<unsigned char>(line[position])]) == TokenStart::blank)
        ++position;
      if (start != TokenStart::line_end) return true;
      if (!fetch_line()) return false;
      line = lines_.line();
      position = read_position_;
    }
  }

  // Most identifiers are a run of characters kept outside brackets, ended by
  // the character that begins the next token: reads such a one at position.
  // False, with nothing consumed, for any other, which read_identifier reads.
  static bool read_plain_identifier(const char* line, std::size_t& position,
                                    std::size_t tokens_before, Token& token) {
    const auto& roles = (tokens_before == 0 ? kFirstTokenRoles : kLaterTokenRoles).outside;
    std::size_t end = position + 1;
    while (roles[static_cast<unsigned char>(line[end])] == IdentifierRole::kept) ++end;
    if (roles[static_cast<unsigned char>(line[end])] != IdentifierRole::ends ||
        end - position > kIdentifierMax)
      return false;
    std::size_t length = end - position;
    while (is_blank(static_cast<unsigned char>(line[position + length - 1]))) --length;
    token = {line + position, length, TokenStart::identifier, true, false};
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

  bool read_long_token(TokenStart start, std::size_t tokens_before);
  void read_identifier(std::size_t tokens_before);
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
