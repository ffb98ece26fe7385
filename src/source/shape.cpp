#include "source/shape.h"

#include <array>

#include "driver/errors.h"

namespace vask {
namespace {

// What a shape character does to the statement being gathered.
enum class ShapeRole : unsigned char {
  none,
  ends,         // ";"
  opens_block,  // "{": ends the statement, which is a block statement
  closes_block, // "}": the statement is a block statement
  question,     // "?": ends the statement after an operand, "-" or "*"
};

constexpr std::array<ShapeRole, 256> kShapeRoles = [] {
  std::array<ShapeRole, 256> roles{};
  roles[';'] = ShapeRole::ends;
  roles['{'] = ShapeRole::opens_block;
  roles['}'] = ShapeRole::closes_block;
  roles['?'] = ShapeRole::question;
  return roles;
}();

}  // namespace

// The shape is written straight into the statement; each operand text goes
// from the token straight into its slot.
[[gnu::noinline]] bool build_shape(TokenReader& tokens, Statement& statement) {
  char* shape = statement.shape.data();
  std::size_t operand_count = 0;
  uint32_t bracket_operands = 0;
  bool block = false;
  char previous = 0;
  std::size_t size = 0;
  char lead = 0;
  auto take = [&](const Token& token, std::size_t index) {
    char c = token.operand ? 'A' : token.text[0];
    // "(+)" is punctuation in the shape but, like every expression, an operand as the lead.
    if (index == 0) lead = token.start == TokenStart::expression ? 'A' : c;
    shape[index] = c;
    size = index + 1;
    if (token.operand) ++operand_count;
    if (size > kShapeMax || operand_count > kOperandMax)
      fail_at_line(ErrorKind::statement_too_big, tokens.lines().line_counter());
    if (token.operand) {
      statement.operands[operand_count - 1].assign(token.text, token.length);
      if (token.holds_bracket) bracket_operands |= uint32_t{1} << (operand_count - 1);
    }
    switch (kShapeRoles[static_cast<unsigned char>(c)]) {
      case ShapeRole::none: break;
      case ShapeRole::ends: return true;
      case ShapeRole::opens_block: block = true; return true;
      case ShapeRole::closes_block: block = true; break;
      case ShapeRole::question:
        if (previous == 'A' || previous == '-' || previous == '*') return true;
        break;
    }
    previous = c;
    return false;
  };
  if (!tokens.read_statement(take)) return false;
  statement.shape.resize(size);
  statement.operand_count = operand_count;
  statement.bracket_operands = bracket_operands;
  statement.is_block = block;
  statement.lead = lead;
  return true;
}

}  // namespace vask
