// Condition operators ("==", "<>", "<<=", ...) and their jump-condition suffixes.
#pragma once

#include <string>
#include <string_view>

#include "source/shape.h"

namespace vask {

// Collapses the leftmost condition operator of shape to "C" and stores its
// text (a constant of the operator table) in op; false (shape unchanged, op
// empty) when the shape holds none.
bool find_condition_operator(Shape& shape, std::string_view& op);

// The suffix of condition operator op ("z" for "=="), inverted when asked
// ("nz"); empty when op is no condition operator.
std::string_view condition_suffix(std::string_view op, bool invert);

}  // namespace vask
