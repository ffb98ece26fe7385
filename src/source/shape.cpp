#include "source/shape.h"

#include "base/errors.h"

namespace vask {
namespace {

// Whether a statement ends with the punctuation c, its shape character at
// index, and its effect on is_block: ";" and "{" end it, "?" after an
// operand, "-" or "*"; "{" and "}" make it a block statement.
bool ends_statement(char c, const char* shape, std::size_t index, bool& block) {
  if (c == ';') return true;
  if (c == '?') return index != 0 && (shape[index - 1] == 'A' || shape[index - 1] == '-' || shape[index - 1] == '*');
  block = true;
  return c == '{';
}

}  // namespace

// The shape is written straight into the statement as the tokens come; each
// operand text goes from the token straight into its slot.
bool build_shape(TokenReader& tokens, Statement& statement) {
  char* shape = statement.shape.data();
  std::size_t size = 0;
  std::size_t operand_count = 0;
  uint32_t bracket_operands = 0;
  bool block = false;
  bool expression_first = false;
  auto take = [&](const Token& token, std::size_t index) __attribute__((always_inline)) {
    char c = token.operand ? 'A' : token.text[0];
    // "(+)" is punctuation in the shape but, like every expression, an operand as the lead.
    if (token.kind == TokenKind::expression && index == 0) expression_first = true;
    if (index >= kShapeMax || (token.operand && operand_count >= kOperandMax))
      fail_at_line(ErrorKind::statement_too_big, tokens.lines().line_counter());
    bool marks_statement = !token.operand && is_in(static_cast<unsigned char>(c), kStatementMark);
    shape[index] = c;
    if (token.operand) {
      if (token.holds_bracket) bracket_operands |= uint32_t{1} << operand_count;
      statement.operands[operand_count++].assign(token.text, token.length);
    }
    if (!marks_statement || !ends_statement(c, shape, index, block)) return false;
    size = index + 1;
    return true;
  };
  if (!tokens.read_statement(take)) return false;
  statement.shape.resize(size);
  statement.operand_count = operand_count;
  statement.bracket_operands = bracket_operands;
  statement.is_block = block;
  statement.lead = expression_first ? 'A' : shape[0];
  return true;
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

// Warns of a statement led by a quote, all on the line the reader is in,
// whose line goes on with what the token reader takes for a comment: the
// comment cut took the quote for one that opens a string.
void warn_of_quote_lead(TokenReader& tokens, const Statement& statement, const StatementWatch& watch) {
  if ((statement.lead != '\'' && statement.lead != '"') || !watch.line_ends.empty()) return;
  const char* quote = skip_blank_bytes(tokens.lines().line() + watch.start);
  if (holds_comment(quote + 1))
    tokens.lines().warnings()->warn(watch.first_line,
                                    "statement led by a quote, which keeps the backslash after it from starting a comment");
}

// Warns of each line end of the statement that stands between two operands.
void warn_of_running_on(TokenReader& tokens, const Statement& statement, const StatementWatch& watch) {
  for (const StatementWatch::LineEnd& end : watch.line_ends)
    if (end.token < statement.shape.size() && statement.shape[end.token - 1] == 'A' && statement.shape[end.token] == 'A')
      tokens.lines().warnings()->warn(end.ended_line, "statement running on over the line end into another operand on line " +
                                                          std::to_string(end.next_line) + " (a \";\" missing?)");
}

}  // namespace

void watch_statement(TokenReader& tokens, Statement& statement) {
  StatementWatch& watch = *tokens.watch();
  statement.first_line = watch.first_line;
  if (tokens.lines().warnings() != nullptr) {
    warn_of_quote_lead(tokens, statement, watch);
    warn_of_running_on(tokens, statement, watch);
  }
  watch.line_ends.clear();
  watch.first_line = tokens.lines().line_counter();
  watch.start = tokens.read_position();
}

}  // namespace vask
