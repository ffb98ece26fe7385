// The character classes of the source, one table of class bits that every reader consults.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vask {

// The byte that ends every line the line reader hands out; no line's text holds one.
inline constexpr char kLineEnd = '\n';

// The characters that condition operators are made of ("+-<>=&|"): each is a
// kind of its own, 1 to 7, its place in this text plus one; any other byte is kind 0.
inline constexpr std::string_view kOperatorChars = "+-<>=&|";

// The classes a byte may be in; a byte may be in several, or in none. The
// bits from kOperatorKindShift on hold the byte's operator kind.
enum CharClass : uint16_t {
  kBlank = 1 << 0,        // space, tab, VT, FF, CR (a LF is the line end)
  kAlnum = 1 << 1,        // letters and digits: begins an identifier
  kNameChar = 1 << 2,     // carries an identifier on outside brackets: alphanumerics, ":$_" and tab
  kPunctuation = 1 << 3,  // a token of one byte: anything but the above, the line end and "([\"'"
  kStatementMark = 1 << 4,  // punctuation that may end a statement or make it a block: ";{}?"
  kBracketStop = 1 << 5,  // interrupts a run inside an identifier's brackets: the line end, space, "[]()"
  kQuoteStop = 1 << 6,    // interrupts a run inside an address or a string: the line end, "[]'\""
};
inline constexpr unsigned kOperatorKindShift = 8;

// The classes and the operator kind of every byte; bytes 0x80 to 0xFF, and
// the NUL, are punctuation.
inline constexpr std::array<uint16_t, 256> kCharClasses = [] {
  std::array<uint16_t, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    bool digit = c >= '0' && c <= '9';
    bool alnum = digit || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    bool line_end = c == kLineEnd;
    bool blank = c == ' ' || (c >= 0x09 && c <= 0x0D && !line_end);
    unsigned bits = 0;
    if (blank) bits |= kBlank;
    if (alnum) bits |= kAlnum | kNameChar;
    if (c == ':' || c == '$' || c == '_' || c == '\t') bits |= kNameChar;
    bool opens_token = line_end || c == '(' || c == '[' || c == '\'' || c == '"';
    if (!alnum && !blank && !opens_token) bits |= kPunctuation;
    if (c == ';' || c == '{' || c == '}' || c == '?') bits |= kStatementMark;
    bool bracket = c == '[' || c == ']';
    if (line_end || c == ' ' || bracket || c == '(' || c == ')') bits |= kBracketStop;
    if (line_end || bracket || c == '\'' || c == '"') bits |= kQuoteStop;
    if (std::size_t kind = kOperatorChars.find(static_cast<char>(c)); kind != std::string_view::npos)
      bits |= (kind + 1) << kOperatorKindShift;
    classes[c] = static_cast<uint16_t>(bits);
  }
  return classes;
}();

// Whether the byte c is in all the classes of mask.
constexpr bool is_in(unsigned char c, uint16_t mask) { return (kCharClasses[c] & mask) == mask; }

constexpr bool is_blank(unsigned char c) { return is_in(c, kBlank); }
constexpr bool is_alnum(unsigned char c) { return is_in(c, kAlnum); }

// The operator kind of the byte c: 1 to 7 for the chars of kOperatorChars, else 0.
constexpr unsigned operator_kind(unsigned char c) { return kCharClasses[c] >> kOperatorKindShift; }

}  // namespace vask
