#include "source/shape.h"

#include <cstring>

#include "driver/errors.h"

namespace vask {

Statement::Statement() {
  shape.reserve(kShapeMax + 4);
  for (std::string& operand : operands) operand.reserve(kTokenBufferSize);
}

bool build_shape(TokenReader& tokens, Statement& statement) {
  statement.shape.clear();
  statement.operand_count = 0;
  char previous = 0;
  for (;;) {
    if (!tokens.next_token(statement.shape.size())) return false;
    const char* text = tokens.token();
    std::size_t length = tokens.token_length();
    char c;
    // An empty expression "()" is an operand with empty text.
    if (length != 1 || is_alnum(static_cast<unsigned char>(text[0]))) {
      if (statement.operand_count < statement.operands.size())
        statement.operands[statement.operand_count].assign(text, length);
      ++statement.operand_count;
      c = 'A';
    } else {
      c = text[0];
    }
    statement.shape += c;
    if (statement.shape.size() > kShapeMax || statement.operand_count > kOperandMax)
      fail_at_line(ErrorKind::statement_too_big, tokens.lines().line_counter());
    if (c == ';' || c == '{') return true;
    if (c == '?' && previous != 0 && std::strchr("A-*", previous) != nullptr) return true;
    previous = c;
  }
}

}  // namespace vask
