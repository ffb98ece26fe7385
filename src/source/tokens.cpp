#include "source/tokens.h"

#include <array>
#include <cstring>

namespace vask {
namespace {

std::array<TokenStart, 256> make_token_starts() {
  std::array<TokenStart, 256> starts{};
  for (int c = 0; c < 256; ++c) starts[c] = token_start_of(static_cast<unsigned char>(c));
  return starts;
}

// Outside brackets an identifier runs on over alphanumerics and ":$_ \t";
// inside them over everything but the line end. Parentheses nest like
// brackets except in the first token of a statement.
IdentifierRoles make_identifier_roles(bool parentheses_nest) {
  IdentifierRoles roles;
  for (int c = 1; c < 256; ++c) {
    bool continues = continues_identifier(static_cast<unsigned char>(c));
    roles.outside[c] = continues ? IdentifierRole::kept : IdentifierRole::ends;
    roles.inside[c] = IdentifierRole::kept;
  }
  roles.inside['\0'] = IdentifierRole::line_end;
  roles.outside[' '] = roles.inside[' '] = IdentifierRole::space;
  roles.outside['['] = roles.inside['['] = IdentifierRole::opens;
  roles.inside[']'] = IdentifierRole::closes;
  if (parentheses_nest) {
    roles.outside['('] = roles.inside['('] = IdentifierRole::opens;
    roles.inside[')'] = IdentifierRole::closes;
  }
  return roles;
}


// Copies text to out with each run of spaces reduced to one; returns the length copied.
std::size_t copy_merging_spaces(const char* text, std::size_t length, char* out) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < length; ++i)
    if (text[i] != ' ' || i == 0 || text[i - 1] != ' ') out[kept++] = text[i];
  return kept;
}

}  // namespace

const std::array<TokenStart, 256> kTokenStarts = make_token_starts();
const IdentifierRoles kFirstTokenRoles = make_identifier_roles(false);
const IdentifierRoles kLaterTokenRoles = make_identifier_roles(true);

// The tokens that are not one character or a plain identifier.
bool TokenReader::read_long_token(TokenStart start, std::size_t tokens_before) {
  token_.holds_bracket = false;
  token_.operand = true;
  if (start == TokenStart::identifier) {
    read_identifier(tokens_before);
    return true;
  }
  if (start == TokenStart::expression) return read_expression();
  read_quoted();
  return true;
}

void TokenReader::fail(ErrorKind kind) { fail_at_line(kind, lines_.line_counter()); }

void TokenReader::set_token(const char* text, std::size_t length) {
  token_.text = text;
  token_.length = length;
}

// An identifier runs on over alphanumerics, ":$_", blanks and anything in
// brackets (and, after the first token, parentheses); runs of spaces become
// one. The token is its run of the line, unless spaces had to be merged.
void TokenReader::read_identifier(std::size_t tokens_before) {
  const IdentifierRoles& roles = tokens_before == 0 ? kFirstTokenRoles : kLaterTokenRoles;
  const char* line = lines_.line();
  std::size_t start = read_position_ - 1;
  std::size_t end = read_position_;
  std::size_t merged = 0;  // spaces dropped after a space
  int depth = 0;
  IdentifierRole role;
  for (;; ++end) {
    const std::array<IdentifierRole, 256>& table = depth == 0 ? roles.outside : roles.inside;
    while ((role = table[static_cast<unsigned char>(line[end])]) == IdentifierRole::kept) ++end;
    if (role == IdentifierRole::ends || role == IdentifierRole::line_end) break;
    if (role == IdentifierRole::space && line[end - 1] == ' ') ++merged;
    if (role == IdentifierRole::opens || role == IdentifierRole::closes) {
      // The closer itself was judged inside, the next character is not.
      depth += role == IdentifierRole::opens ? 1 : -1;
      if (line[end] == '[' || line[end] == ']') token_.holds_bracket = true;
    }
  }
  // Each character read needs a place in the token, the ending one too.
  if (end - start - merged > kIdentifierMax) fail(ErrorKind::identifier_too_long);
  if (role == IdentifierRole::line_end) fail(ErrorKind::identifier_spans_lines);
  read_position_ = end;  // the ending character starts the next token
  const char* text = line + start;
  std::size_t length = end - start;
  if (merged != 0) {
    length = copy_merging_spaces(text, length, buffer_);
    text = buffer_;
  }
  while (is_blank(static_cast<unsigned char>(text[length - 1]))) --length;
  set_token(text, length);
}

// The text between the outer parentheses; it may run over lines, which are
// joined with nothing between them in the token buffer.
bool TokenReader::read_expression() {
  int depth = 1;
  std::size_t position = 0;  // of the next character in the text
  bool joined = false;
  for (;;) {
    const char* line = lines_.line();
    std::size_t start = read_position_;
    std::size_t end = start;
    for (;; ++end, ++position) {
      if (position > kExpressionMax) fail(ErrorKind::expression_too_long);
      char c = line[end];
      if (c == '\0' || (c == ')' && --depth == 0)) break;
      if (c == '(') ++depth;
      if (c == '[' || c == ']') token_.holds_bracket = true;
    }
    std::size_t length = end - start;
    if (line[end] == ')' && !joined) {
      read_position_ = end + 1;
      set_token(line + start, length);
      // "(+)" is the punctuation it holds; "()" is an operand with empty text.
      token_.operand = length != 1 || begins_identifier(line[start]);
      return true;
    }
    std::memcpy(buffer_ + position - length, line + start, length);
    joined = true;
    if (line[end] == ')') {
      read_position_ = end + 1;
      set_token(buffer_, position);
      token_.operand = position != 1 || begins_identifier(buffer_[0]);
      return true;
    }
    if (!fetch_line()) return false;
    read_position_ = 0;  // the next line's leading blanks belong to the expression
  }
}

// An address "[...]" (nesting) or a string '...' or "..." (not nesting), on one line.
void TokenReader::read_quoted() {
  const char* line = lines_.line();
  std::size_t start = read_position_ - 1;
  char opener = line[start];
  char closer = opener == '[' ? ']' : opener;
  token_.holds_bracket = opener == '[';
  int depth = 1;
  std::size_t end = read_position_;
  for (;; ++end) {
    if (end - start > kQuotedMax) fail(ErrorKind::string_too_long);
    char c = line[end];
    if (c == '\0') fail(ErrorKind::string_spans_lines);
    if (c == closer) {
      if (--depth == 0) break;
    } else if (c == opener) {
      ++depth;
    }
    if (c == '[' || c == ']') token_.holds_bracket = true;
  }
  read_position_ = end + 1;
  set_token(line + start, end + 1 - start);
}

}  // namespace vask
