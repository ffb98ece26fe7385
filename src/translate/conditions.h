// Condition operators ("==", "<>", "<<=", ...) and their jump-condition suffixes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/format.h"
#include "source/shape.h"

namespace vask {

// A condition operator found in a shape, by its place in the search order.
struct Condition {
  uint8_t order = 0;  // the operator's index in the search order plus one; 0 when none was found

  bool found() const { return order != 0; }
  // The operator's text ("<>"); empty when none was found.
  std::string_view text() const;
  // The suffix of the condition ("z" for "=="), inverted when asked ("nz"),
  // as a value that may be read 16 bytes at a time; empty when none was found.
  FormatValue suffix(bool invert) const;
};

// Collapses the leftmost condition operator of shape to "C" and stores it
// in condition; false (shape unchanged, nothing found) when the shape holds
// none. The rule that find_two_condition_operators follows in one pass.
bool find_condition_operator(Shape& shape, Condition& condition);

// Collapses the leftmost condition operator, then the leftmost of those
// that remain, in one pass: what two calls of find_condition_operator do.
void find_two_condition_operators(Shape& shape, Condition& first, Condition& second);

// The leftmost condition operator of shape, which is left as it is: for a
// statement that reads nothing of its shape after the operator.
Condition leftmost_condition(const Shape& shape);

// The suffix of condition operator op ("z" for "=="), inverted when asked
// ("nz"); empty when op is no condition operator.
std::string_view condition_suffix(std::string_view op, bool invert);

}  // namespace vask
