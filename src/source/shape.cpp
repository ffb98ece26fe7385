#include "source/shape.h"

#include <cstring>

#include "driver/errors.h"

namespace vask {
namespace {

// A "?" ends a statement only after an operand, "-" or "*".
bool ends_statement(char c, char previous) {
  if (c == ';' || c == '{') return true;
  return c == '?' && previous != 0 && std::strchr("A-*", previous) != nullptr;
}

}  // namespace

Statement::Statement() {
  shape.reserve(kShapeMax + 4);
}

// The shape is gathered here and stored once the statement is complete;
// each operand text goes from the token straight into its slot.
bool build_shape(TokenReader& tokens, Statement& statement) {
  char shape[kShapeMax + 1];
  std::size_t size = 0;
  std::size_t operand_count = 0;
  char c = 0;
  for (;;) {
    char previous = c;
    if (!tokens.next_token(size)) return false;
    const char* text = tokens.token();
    std::size_t length = tokens.token_length();
    // An empty expression "()" is an operand with empty text.
    bool operand = length != 1 || begins_identifier(text[0]);
    c = operand ? 'A' : text[0];
    shape[size++] = c;
    if (operand) ++operand_count;
    if (size > kShapeMax || operand_count > kOperandMax)
      fail_at_line(ErrorKind::statement_too_big, tokens.lines().line_counter());
    if (operand) statement.operands[operand_count - 1].assign(text, length);
    if (ends_statement(c, previous)) break;
  }
  statement.shape.assign(shape, size);
  statement.operand_count = operand_count;
  return true;
}

}  // namespace vask
