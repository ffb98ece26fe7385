#include "source/tokens.h"

#include <cstring>

#include "source/column_one.h"

namespace vask {
namespace {

// Besides alphanumerics, these continue an identifier token outside brackets.
bool continues_identifier(unsigned char c) {
  return is_alnum(c) || (c != 0 && std::strchr(":$_ \t", c) != nullptr);
}

}  // namespace

bool TokenReader::fetch_line() {
  if (!next_code_line(lines_)) return false;
  read_position_ = 0;
  return true;
}

void TokenReader::fail(ErrorKind kind) { fail_at_line(kind, lines_.line_counter()); }

bool TokenReader::next_token(std::size_t tokens_before) {
  // A quote that begins a statement is punctuation.
  const char* openers = tokens_before == 0 ? "[" : "['\"";
  unsigned char c;
  for (;;) {
    c = static_cast<unsigned char>(lines_.line()[read_position_++]);
    if (c == '\0') {
      if (!fetch_line()) return false;
    } else if (!is_blank(c)) {
      break;
    }
  }
  token_[0] = static_cast<char>(c);
  if (is_alnum(c)) return read_identifier(tokens_before);
  if (c == '(') return read_expression();
  if (std::strchr(openers, c) != nullptr) return read_quoted();
  token_[1] = '\0';
  token_length_ = 1;
  return true;
}

// An identifier runs on over alphanumerics, ":$_", blanks and anything in
// brackets (and, after the first token, parentheses); runs of spaces become one.
bool TokenReader::read_identifier(std::size_t tokens_before) {
  const char* line = lines_.line();
  int depth = 0;
  bool closed = false;  // a closer was stored: the depth falls before the next character
  std::size_t position = 1;
  for (;;) {
    char c = line[read_position_++];
    token_[position] = c;
    if (position > kIdentifierMax) fail(ErrorKind::identifier_too_long);
    if (closed) {
      --depth;
      closed = false;
    }
    if (c == '\0' && depth > 0) fail(ErrorKind::identifier_spans_lines);
    if (c == ' ' && token_[position - 1] == ' ') continue;
    if (c == '[' || (tokens_before != 0 && c == '(')) ++depth;
    if (c == ']' || (tokens_before != 0 && c == ')')) closed = true;
    if (depth <= 0 && !continues_identifier(static_cast<unsigned char>(c))) break;
    ++position;
  }
  --read_position_;  // the ending character starts the next token
  while (position > 0 && is_blank(static_cast<unsigned char>(token_[position - 1]))) --position;
  token_[position] = '\0';
  token_length_ = position;
  return true;
}

// The text between the outer parentheses; it may run over lines.
bool TokenReader::read_expression() {
  int depth = 1;
  std::size_t position = 0;
  for (;;) {
    char c = lines_.line()[read_position_++];
    token_[position] = c;
    if (position > kExpressionMax) fail(ErrorKind::expression_too_long);
    if (c == '\0') {
      if (!fetch_line()) return false;
      continue;  // lines are joined with nothing between them
    }
    if (c == ')') --depth;
    if (c == '(') ++depth;
    if (depth == 0) break;
    ++position;
  }
  token_[position] = '\0';
  token_length_ = position;
  return true;
}

// An address "[...]" (nesting) or a string '...' or "..." (not nesting), on one line.
bool TokenReader::read_quoted() {
  const char* line = lines_.line();
  char opener = token_[0];
  char closer = opener == '[' ? ']' : opener;
  int depth = 1;
  std::size_t position = 1;
  for (;; ++position) {
    char c = line[read_position_++];
    token_[position] = c;
    if (position > kQuotedMax) fail(ErrorKind::string_too_long);
    if (c == '\0') fail(ErrorKind::string_spans_lines);
    if (c == closer)
      --depth;
    else if (c == opener)
      ++depth;
    if (depth == 0) break;
  }
  token_[position + 1] = '\0';
  token_length_ = position + 1;
  return true;
}

bool TokenReader::peek_statement(char& lead) {
  std::size_t index = read_position_;
  for (;;) {
    unsigned char c = static_cast<unsigned char>(lines_.line()[index++]);
    if (c == '\0') {
      if (!fetch_line()) return false;
      index = 0;
    } else if (!is_blank(c)) {
      lead = is_alnum(c) || c == '(' || c == '[' ? 'A' : static_cast<char>(c);
      return true;
    }
  }
}

}  // namespace vask
