// Condition operators ("==", "<>", "<<=", ...) and their jump-condition suffixes.
#pragma once

#include <string>
#include <string_view>

namespace vask {

// Collapses the leftmost condition operator of shape to "C" and stores its
// text in op; false (shape unchanged, op empty) when the shape holds none.
bool find_condition_operator(std::string& shape, std::string& op);

// Stores the suffix of condition operator op ("z" for "=="), inverted when
// asked ("nz"); false (suffix empty) when op is no condition operator.
bool lookup_condition_suffix(const std::string& op, std::string& suffix, bool invert);

// The suffix of condition operator op, inverted when asked; empty when op is
// no condition operator.
std::string_view condition_suffix(std::string_view op, bool invert);

}  // namespace vask
