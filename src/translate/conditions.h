// Condition operators ("==", "<>", "<<=", ...) and their jump-condition suffixes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/format.h"
#include "source/shape.h"

namespace vask {

// The 20 condition operators in the order in which they are tried at one
// position of a shape: longest first.
inline constexpr std::array<std::string_view, 20> kConditionOperators = {
    ">>=", "=>>", "<<=", "=<<", ">=", "=>", "<=", "=<", "+-", "-+",
    "--",  "++",  "<>",  "<<",  ">>", "<",  ">",  "==", "&&", "||",
};

// A condition operator found in a shape, by its place in the search order.
struct Condition {
  uint8_t order = 0;  // the operator's index in the search order plus one; 0 when none was found

  // The operator of kConditionOperators[index].
  static constexpr Condition of(std::size_t index) { return {static_cast<uint8_t>(index + 1)}; }

  constexpr bool found() const { return order != 0; }
  // The operator's text ("<>"); empty when none was found.
  std::string_view text() const;
  // The suffix of the condition ("z" for "=="), inverted when asked ("nz");
  // empty when none was found.
  PaddedText suffix(bool invert) const;
};

// Collapses the leftmost condition operator of shape to "C", then the
// leftmost of those that remain, in one pass; first and second are the
// operators collapsed, or none.
void find_two_condition_operators(Shape& shape, Condition& first, Condition& second);

// The leftmost condition operator of shape, which is left as it is: for a
// statement that reads nothing of its shape after the operator.
Condition leftmost_condition(const Shape& shape);

}  // namespace vask
