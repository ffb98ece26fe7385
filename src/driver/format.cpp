#include "driver/format.h"

namespace vask {
namespace {

// Appends number in hexadecimal (upper case), at least `width` digits.
void append_hex(std::string& text, uint64_t number, std::size_t width) {
  char digits[16];
  char* first = digits + sizeof digits;
  do {
    *--first = "0123456789ABCDEF"[number & 15];
    number >>= 4;
  } while (number != 0);
  while (static_cast<std::size_t>(digits + sizeof digits - first) < width) *--first = '0';
  text.append(first, digits + sizeof digits);
}

void append_decimal(std::string& text, uint64_t number) {
  char digits[20];
  char* first = digits + sizeof digits;
  do {
    *--first = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  text.append(first, digits + sizeof digits);
}

void append_value(std::string& text, char conversion, std::size_t width, const FormatValue& value) {
  switch (conversion) {
    case 's': text += value.text; break;
    case 'c': text += value.character; break;
    case 'X': append_hex(text, value.number, width); break;
    default: append_decimal(text, value.number); break;
  }
}

}  // namespace

// The pieces were found when the format was made: each literal run goes in whole.
void append_format(std::string& text, const Format& format, std::span<const FormatValue> values) {
  const FormatValue* value = values.data();
  const FormatValue* end = value + values.size();
  for (const Format::Piece& piece : format) {
    text.append(format.literal(piece));
    if (piece.conversion == 0 || value == end) continue;
    append_value(text, piece.conversion, piece.width, *value++);
  }
}

void append_format(std::string& text, const Format& format,
                   std::initializer_list<FormatValue> values) {
  append_format(text, format, std::span<const FormatValue>(values.begin(), values.size()));
}

}  // namespace vask
