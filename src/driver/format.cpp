#include "driver/format.h"

namespace vask {
namespace {

// Appends number in hexadecimal (upper case), at least `width` digits.
void append_hex(std::string& text, uint64_t number, std::size_t width) {
  char digits[17];
  std::size_t count = 0;
  do {
    digits[count++] = "0123456789ABCDEF"[number & 15];
    number >>= 4;
  } while (number != 0);
  for (; count < width; ++count) digits[count] = '0';
  while (count > 0) text += digits[--count];
}

void append_decimal(std::string& text, uint64_t number) {
  char digits[21];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  while (count > 0) text += digits[--count];
}

}  // namespace

void append_format(std::string& text, std::string_view format,
                   std::initializer_list<FormatValue> values) {
  const FormatValue* value = values.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c != '%' || i + 1 == format.size()) {
      text += c;
      continue;
    }
    char conversion = format[++i];
    if (conversion == '%') {
      text += '%';
      continue;
    }
    std::size_t width = 0;
    if (conversion == '0') {  // %04X
      while (i + 1 < format.size() && format[i + 1] >= '0' && format[i + 1] <= '9')
        width = width * 10 + static_cast<std::size_t>(format[++i] - '0');
      conversion = i + 1 < format.size() ? format[++i] : 'X';
    } else if (conversion == 'l') {  // %ld
      conversion = i + 1 < format.size() ? format[++i] : 'd';
    }
    if (value == values.end()) continue;
    const FormatValue& v = *value++;
    switch (conversion) {
      case 's': text += v.text; break;
      case 'c': text += v.character; break;
      case 'X': append_hex(text, v.number, width); break;
      default: append_decimal(text, v.number); break;
    }
  }
}

}  // namespace vask
