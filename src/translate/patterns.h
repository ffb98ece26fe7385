// The pattern tables of the operand-first and operator-first statements, and
// how the translator holds a shape against a pattern.
#pragma once

#include <cstddef>
#include <string_view>

namespace vask {

// Whether text begins with pattern. Compared a character at a time: patterns
// are a few characters long, most rows differ from the shape within the first
// two, and a call to memcmp costs more than that.
inline bool begins_with(std::string_view text, std::string_view pattern) {
  if (text.size() < pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (text[i] != pattern[i]) return false;
  return true;
}

// Whether text is pattern, compared as begins_with does.
inline bool is_pattern(std::string_view text, std::string_view pattern) {
  return text.size() == pattern.size() && begins_with(text, pattern);
}

class Translator;

// A statement whose first token is an operand: moves, arithmetic, shifts, ...
// Ends written, written as a raw instruction, or with error 2.
void translate_operand_first(Translator& t);

// A statement led by punctuation: lead selects one of 17 groups of rows.
void translate_operator_first(Translator& t, char lead);

}  // namespace vask
