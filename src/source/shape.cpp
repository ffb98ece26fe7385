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

// Notes where a statement's tokens come from, for the line marks and the warnings.
class StatementWatch {
 public:
  StatementWatch(LineReader& lines, Statement& statement) : lines_(lines), statement_(statement) {}

  void operator()(const Token& token, std::size_t index) {
    uint64_t line = lines_.line_counter();
    const WarningSink* warnings = lines_.warnings();
    if (index == 0) {
      statement_.first_line = line;
      // The comment cut took the quote for one that opens a string.
      bool quote_lead = !token.operand && (token.text[0] == '\'' || token.text[0] == '"');
      if (warnings != nullptr && quote_lead && holds_comment(token.text + 1))
        warnings->warn(line, "statement led by a quote, which keeps the backslash after it from starting a comment");
    } else if (warnings != nullptr && token.operand && previous_is_operand_ && line != previous_line_) {
      warnings->warn(previous_line_, "statement running on over the line end into another operand on line " +
                                         std::to_string(line) + " (a \";\" missing?)");
    }
    previous_line_ = line;
    previous_is_operand_ = token.operand;
  }

 private:
  LineReader& lines_;
  Statement& statement_;
  uint64_t previous_line_ = 0;
  bool previous_is_operand_ = false;
};

// Takes no note of the tokens.
struct NoWatch {
  void operator()(const Token&, std::size_t) const {}
};

// The shape is written straight into the statement as the tokens come; each
// operand text goes from the token straight into its slot; watch sees each token.
template <class Watch>
bool build_shape_with(TokenReader& tokens, Statement& statement, Watch watch) {
  char* shape = statement.shape.data();
  std::size_t size = 0;
  std::size_t operand_count = 0;
  uint32_t bracket_operands = 0;
  bool block = false;
  bool expression_first = false;
  auto take = [&](const Token& token, std::size_t index) __attribute__((always_inline)) {
    watch(token, index);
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

}  // namespace

bool build_shape(TokenReader& tokens, Statement& statement) { return build_shape_with(tokens, statement, NoWatch{}); }

bool build_shape_watched(TokenReader& tokens, Statement& statement) {
  return build_shape_with(tokens, statement, StatementWatch(tokens.lines(), statement));
}

}  // namespace vask
