// For tests: texts held with the room past their end that a padded text needs.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "base/format.h"

namespace vask {

// A copy of text, readable 16 bytes at a time past its end; it lives as long as the test program.
inline PaddedText padded(std::string_view text) {
  static std::deque<std::string> copies;
  copies.push_back(std::string(text) + std::string(32, '\0'));
  return {copies.back().data(), text.size()};
}

}  // namespace vask
