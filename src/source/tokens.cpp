#include "source/tokens.h"

#include <cstring>

namespace vask {
namespace {

// Copies text to out with each run of spaces reduced to one; returns the length copied.
std::size_t copy_merging_spaces(const char* text, std::size_t length, char* out) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < length; ++i)
    if (text[i] != ' ' || i == 0 || text[i - 1] != ' ') out[kept++] = text[i];
  return kept;
}

}  // namespace

// Reads the expression, address or string at the stored position into token_.
void TokenReader::read_enclosed_token() {
  char first = lines_.line()[read_position_ - 1];
  token_.holds_bracket = false;
  token_.operand = true;
  if (first == '(') {
    token_.kind = TokenKind::expression;
    return read_expression();
  }
  token_.kind = first == '[' ? TokenKind::address : TokenKind::string;
  read_quoted();
}

namespace {

// Whether the rest of a line, from text up to its end, holds a backslash
// outside quotes: a comment as the token reader sees the line.
bool holds_comment(const char* text) {
  char quote = 0;
  for (; *text != kLineEnd; ++text) {
    if (quote != 0) {
      if (*text == quote) quote = 0;
    } else if (*text == '\'' || *text == '"') {
      quote = *text;
    } else if (*text == '\\') {
      return true;
    }
  }
  return false;
}

// Whether the text after the first token of a statement starts an operand:
// an identifier, address, string or expression other than "(+)".
bool starts_operand(const char* text) {
  auto c = static_cast<unsigned char>(*text);
  if (c == '(') return !(text[2] == ')' && !is_alnum(static_cast<unsigned char>(text[1])));
  return is_alnum(c) || c == '[' || c == '\'' || c == '"';
}

}  // namespace

// A statement that starts at text, led by a quote that the comment cut took
// for one that opens a string, keeps a backslash after it from starting a
// comment: warns of it.
void TokenReader::warn_of_quote_lead(const char* text) {
  if ((*text == '\'' || *text == '"') && holds_comment(text + 1))
    watch_->warnings->warn(lines_.editor_line(), WarningKind::quote_lead);
}

// Fetches the next code line as fetch_line does, for the watch: before the
// first token of a statement, the statement begins in the new line; after
// an operand, a statement that goes on there with a further operand is
// warned of.
bool TokenReader::fetch_watched_line(std::size_t index) {
  uint64_t ended_line = lines_.editor_line();
  if (!fetch_code_line(watch_)) return false;
  const char* text = lines_.line() + read_position_;
  if (index == 0) {
    watch_->first_line = lines_.editor_line();
    watch_->after_comment_mark = false;
    if (watch_->warnings != nullptr) warn_of_quote_lead(text);
  } else if (index != kInsideToken && watch_->warnings != nullptr && watch_->shape[index - 1] == 'A' &&
             starts_operand(text)) {
    // After a ";" set off by a blank, the statement's words were meant as a comment.
    watch_->warnings->warn(ended_line, watch_->after_comment_mark ? WarningKind::runs_on_comment : WarningKind::runs_on,
                           {std::to_string(lines_.editor_line())});
  }
  return true;
}

// Fetches the next line of a statement that runs on over the end of its
// line, first noting the line it began on: the one that reading stands in
// when it first runs on. The end of the source cuts the statement off there.
bool TokenReader::fetch_continuation(std::size_t index) {
  if (!continued_) {
    continued_ = true;
    began_ = lines_.source_line();
  }
  if (!(watch_ != nullptr ? fetch_watched_line(index) : fetch_code_line(nullptr)))
    fail_at_line(ErrorKind::statement_not_finished, began_);
  return true;
}

void TokenReader::watch_next_statement() {
  watch_->first_line = lines_.editor_line();
  // The ";" that ended the statement, after a blank.
  const char* line = lines_.line();
  std::size_t end = read_position_;
  watch_->after_comment_mark = end >= 2 && line[end - 1] == ';' && is_blank(static_cast<unsigned char>(line[end - 2]));
  const char* text = skip_blank_bytes(lines_.line() + read_position_);
  if (*text != kLineEnd && watch_->warnings != nullptr) warn_of_quote_lead(text);
}

// Ends the run with the error kind at the current line.
void TokenReader::fail(ErrorKind kind) { fail_at_line(kind, lines_.source_line()); }

// Makes token_'s text the length bytes at text.
void TokenReader::set_token(const char* text, std::size_t length) {
  token_.text = text;
  token_.length = length;
}

// An identifier runs on over alphanumerics, ":$_", blanks and anything in
// brackets (and, after the first token, parentheses); runs of spaces become
// one. Reads the identifier at position, which runs on as a short one up to
// end, into token_. The token is its run of the line, unless spaces had to be merged.
void TokenReader::read_identifier(const char* line, std::size_t& position, std::size_t end, std::size_t index) {
  bool parentheses_nest = index != 0;
  std::size_t start = position;
  std::size_t merged = 0;  // spaces dropped after a space
  int depth = 0;
  token_.holds_bracket = false;
  for (;; ++end) {
    if (depth == 0) {
      while (is_in(static_cast<unsigned char>(line[end]), kNameChar)) ++end;
    } else {
      while (!is_in(static_cast<unsigned char>(line[end]), kBracketStop)) ++end;
    }
    char c = line[end];
    if (c == ' ') {
      if (line[end - 1] == ' ') ++merged;
    } else if (c == '[' || (c == '(' && parentheses_nest)) {
      ++depth;
      token_.holds_bracket |= c == '[';
    } else if (depth == 0 || c == kLineEnd) {
      break;
    } else if (c == ']' || (c == ')' && parentheses_nest)) {
      --depth;  // the closer itself belongs to the bracket, the next byte may not
      token_.holds_bracket |= c == ']';
    }
  }
  // Each character read needs a place in the token, the ending one too.
  if (end - start - merged > kIdentifierMax) fail(ErrorKind::identifier_too_long);
  if (depth != 0) fail(ErrorKind::identifier_spans_lines);
  position = end;  // the ending character starts the next token
  const char* text = line + start;
  std::size_t length = end - start;
  if (merged != 0) {
    length = copy_merging_spaces(text, length, buffer_);
    text = buffer_;
  }
  while (is_blank(static_cast<unsigned char>(text[length - 1]))) --length;
  token_.kind = TokenKind::identifier;
  token_.operand = true;
  set_token(text, length);
}

// The text between the outer parentheses; it may run over lines, which are
// joined with nothing between them in the token buffer.
void TokenReader::read_expression() {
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
      if (c == kLineEnd || (c == ')' && --depth == 0)) break;
      if (c == '(') ++depth;
      if (c == '[' || c == ']') token_.holds_bracket = true;
    }
    std::size_t length = end - start;
    if (line[end] == ')' && !joined) {
      read_position_ = end + 1;
      set_token(line + start, length);
      // "(+)" is the punctuation it holds; "()" is an operand with empty text.
      token_.operand = length != 1 || is_alnum(static_cast<unsigned char>(line[start]));
      return;
    }
    std::memcpy(buffer_ + position - length, line + start, length);
    joined = true;
    if (line[end] == ')') {
      read_position_ = end + 1;
      set_token(buffer_, position);
      token_.operand = position != 1 || is_alnum(static_cast<unsigned char>(buffer_[0]));
      return;
    }
    fetch_line(kInsideToken);  // the end of the source cuts the statement off: an error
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
    while (!is_in(static_cast<unsigned char>(line[end]), kQuoteStop)) ++end;
    if (end - start > kQuotedMax) fail(ErrorKind::string_too_long);
    char c = line[end];
    if (c == kLineEnd) fail(ErrorKind::string_spans_lines);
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
