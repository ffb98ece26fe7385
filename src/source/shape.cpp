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
      fail_at_line(ErrorKind::statement_too_big, tokens.lines().source_line());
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

}  // namespace vask
