// The character classes of the source: blank, digit and alphanumeric.
#pragma once

namespace vask {

// The three character classes; every other byte (0x80 to 0xFF too) is in none.
constexpr bool is_blank(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
constexpr bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool is_alnum(unsigned char c) {
  return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace vask
