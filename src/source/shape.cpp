#include "source/shape.h"

#include <functional>

#include "base/errors.h"
#include "source/observer.h"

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

// Tells the observer where the token stood in its line. A token whose text
// was copied (spaces merged, an expression joined over lines) is not told of.
void observe_token(TokenReader& tokens, const Token& token, ReadingObserver& observer) {
  const LineReader& lines = tokens.lines();
  const char* origin = lines.line_origin();
  std::less_equal<const char*> before;
  if (!before(origin, token.text) || !before(token.text, origin + kLineBufferSize)) return;
  std::size_t column = static_cast<std::size_t>(token.text - origin);
  std::size_t length = token.length;
  if (token.kind == TokenKind::expression) {  // its text is inside the parentheses
    --column;
    length += 2;
  }
  observer.token(lines.editor_line(), column, length, token.kind, token.operand);
}

// Builds a statement's shape from its tokens as they come: the shape goes
// straight into the statement, each operand text from the token straight
// into its slot; on_token sees each token first. Its state is held in one
// object rather than in locals that a lambda captures by reference: g++
// keeps such locals in memory, and builds the lambda's closure afresh for
// every statement.
template <class OnToken>
struct ShapeBuilder {
  TokenReader& tokens;
  Statement& statement;
  OnToken on_token;

  // The counts and the flags go straight into the statement, so that the
  // token loop holds fewer values in registers.
  void start() {
    statement.operand_count = 0;
    statement.bracket_operands = 0;
    statement.is_block = false;
    statement.lead = 0;
  }

  // Takes the token at index; true when it ends the statement.
  [[gnu::always_inline]] bool operator()(const Token& token, std::size_t index) {
    on_token(token);
    char* shape = statement.shape.data();
    char c = token.operand ? 'A' : token.text[0];
    // "(+)" is punctuation in the shape but, like every expression, an operand as the lead.
    if (token.kind == TokenKind::expression && index == 0) statement.lead = 'A';
    // A statement has no more operands than tokens before this one, so
    // neither limit is near before index kOperandMax: one test a token.
    static_assert(kOperandMax <= kShapeMax);
    if (index >= kOperandMax && (index >= kShapeMax || (token.operand && statement.operand_count >= kOperandMax)))
        [[unlikely]]
      fail_at_line(ErrorKind::statement_too_big, tokens.lines().source_line());
    bool marks_statement = !token.operand && is_in(static_cast<unsigned char>(c), kStatementMark);
    shape[index] = c;
    if (token.operand) {
      if (token.holds_bracket) statement.bracket_operands |= uint32_t{1} << statement.operand_count;
      statement.operands[statement.operand_count++].assign(token.text, token.length);
    }
    if (!marks_statement || !ends_statement(c, shape, index, statement.is_block)) return false;
    statement.shape.resize(index + 1);
    return true;
  }

  // Completes the statement once its last token is taken.
  void finish() {
    if (statement.lead == 0) statement.lead = statement.shape.data()[0];
  }
};

// Reads a statement into its shape; on_token sees each token first.
template <class OnToken>
bool read_shape(TokenReader& tokens, Statement& statement, OnToken on_token) {
  ShapeBuilder<OnToken> builder{tokens, statement, on_token};
  builder.start();
  if (!tokens.read_statement(builder)) return false;
  builder.finish();
  return true;
}

}  // namespace

bool build_shape(TokenReader& tokens, Statement& statement) {
  return read_shape(tokens, statement, [](const Token&) {});
}

bool build_shape_observed(TokenReader& tokens, Statement& statement, ReadingObserver& observer) {
  return read_shape(tokens, statement, [&](const Token& token) { observe_token(tokens, token, observer); });
}

}  // namespace vask
