// Condition operators ("==", "<>", "<<=", ...) and their jump-condition suffixes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "driver/format.h"
#include "source/shape.h"

namespace vask {

// A condition operator collapsed in a shape: its text (a constant of the
// operator table; empty when there was none) and its x86 condition code.
struct Condition {
  std::string_view text;
  int code = 0;

  // The suffix of the condition ("z" for "=="), inverted when asked ("nz"),
  // as a value that may be read 16 bytes at a time.
  FormatValue suffix(bool invert) const;
};

// Collapses the leftmost condition operator of shape to "C" and stores its
// text (a constant of the operator table) in op; false (shape unchanged, op
// empty) when the shape holds none.
bool find_condition_operator(Shape& shape, std::string_view& op);
bool find_condition_operator(Shape& shape, Condition& condition);

// Collapses the leftmost condition operator, then the leftmost of those
// that remain, in one pass: what two calls of find_condition_operator do.
void find_two_condition_operators(Shape& shape, Condition& first, Condition& second);

// The suffix of condition operator op ("z" for "=="), inverted when asked
// ("nz"); empty when op is no condition operator.
std::string_view condition_suffix(std::string_view op, bool invert);

}  // namespace vask
