// append_format: printf-style text appended to the end of a text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vask {

// One value for a format: a text (%s), a character (%c) or a number (%04X, %ld).
struct FormatValue {
  FormatValue(std::string_view text) : text(text) {}
  FormatValue(const char* text) : text(text) {}
  FormatValue(const std::string& text) : text(text) {}
  FormatValue(char c) : kind(Kind::character), character(c) {}
  FormatValue(int n) : kind(Kind::number), number(static_cast<uint64_t>(n)) {}
  FormatValue(unsigned n) : kind(Kind::number), number(n) {}
  FormatValue(long n) : kind(Kind::number), number(static_cast<uint64_t>(n)) {}
  FormatValue(unsigned long n) : kind(Kind::number), number(n) {}

  enum class Kind { text, character, number };
  Kind kind = Kind::text;
  std::string_view text;
  char character = 0;
  uint64_t number = 0;
};

// Appends the format, its conversions (%s, %c, %04X, %ld, %%) filled with
// the values in order, to the end of text. The text grows as needed.
void append_format(std::string& text, std::string_view format,
                   std::initializer_list<FormatValue> values = {});

}  // namespace vask
