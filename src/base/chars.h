// The character classes of the source, one table of class bits that every reader consults.
#pragma once

#include <array>
#include <cstdint>

namespace vask {

// The byte that ends every line the line reader hands out; no line's text holds one.
inline constexpr char kLineEnd = '\n';

// The classes a byte may be in; a byte may be in several, or in none.
enum CharClass : uint8_t {
  kBlank = 1 << 0,        // space, tab, VT, FF, CR (a LF is the line end)
  kDigit = 1 << 1,        // 0 to 9
  kAlnum = 1 << 2,        // letters and digits: begins an identifier
  kNameChar = 1 << 3,     // carries an identifier on outside brackets: alphanumerics, ":$_" and tab
  kPunctuation = 1 << 4,  // a token of one byte: anything but the above, the line end and "([\"'"
  kStatementMark = 1 << 5,  // punctuation that may end a statement or make it a block: ";{}?"
  kBracketStop = 1 << 6,  // interrupts a run inside an identifier's brackets: the line end, space, "[]()"
  kQuoteStop = 1 << 7,    // interrupts a run inside an address or a string: the line end, "[]'\""
};

// The classes of every byte; bytes 0x80 to 0xFF, and the NUL, are punctuation.
inline constexpr std::array<uint8_t, 256> kCharClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    bool digit = c >= '0' && c <= '9';
    bool alnum = digit || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    bool line_end = c == kLineEnd;
    bool blank = c == ' ' || (c >= 0x09 && c <= 0x0D && !line_end);
    uint8_t bits = 0;
    if (blank) bits |= kBlank;
    if (digit) bits |= kDigit;
    if (alnum) bits |= kAlnum | kNameChar;
    if (c == ':' || c == '$' || c == '_' || c == '\t') bits |= kNameChar;
    bool opens_token = line_end || c == '(' || c == '[' || c == '\'' || c == '"';
    if (!alnum && !blank && !opens_token) bits |= kPunctuation;
    if (c == ';' || c == '{' || c == '}' || c == '?') bits |= kStatementMark;
    bool bracket = c == '[' || c == ']';
    if (line_end || c == ' ' || bracket || c == '(' || c == ')') bits |= kBracketStop;
    if (line_end || bracket || c == '\'' || c == '"') bits |= kQuoteStop;
    classes[c] = bits;
  }
  return classes;
}();

// Whether the byte c is in all the classes of mask.
constexpr bool is_in(unsigned char c, uint8_t mask) { return (kCharClasses[c] & mask) == mask; }

constexpr bool is_blank(unsigned char c) { return is_in(c, kBlank); }
constexpr bool is_digit(unsigned char c) { return is_in(c, kDigit); }
constexpr bool is_alnum(unsigned char c) { return is_in(c, kAlnum); }

}  // namespace vask
