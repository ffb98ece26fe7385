// Statement shape: one character per token, and the operand table.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "source/tokens.h"

namespace vask {

inline constexpr std::size_t kShapeMax = 60;
inline constexpr std::size_t kOperandMax = 30;

// One statement as the translator sees it. The families rewrite both the
// shape and the operand texts in place while they translate it.
struct Statement {
  std::string shape;                         // "A" per operand, else the token's character
  std::array<std::string, 32> operands;      // texts of the shape's "A"s, in order
  std::size_t operand_count = 0;

  Statement();
};

// Reads the tokens of the next statement into statement; false when the
// source ends before the statement does (the statement is then dropped).
bool build_shape(TokenReader& tokens, Statement& statement);

}  // namespace vask
