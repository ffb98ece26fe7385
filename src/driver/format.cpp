#include "driver/format.h"

namespace vask {
namespace {

// Writes number in hexadecimal (upper case), at least `width` digits; gives the end.
char* write_hex(char* out, uint64_t number, std::size_t width) {
  std::size_t digits = 1;
  while (digits < 16 && number >> (4 * digits) != 0) ++digits;
  if (digits < width) digits = width;
  for (std::size_t i = digits; i-- > 0; number >>= 4) out[i] = "0123456789ABCDEF"[number & 15];
  return out + digits;
}

char* write_decimal(char* out, uint64_t number) {
  char digits[20];
  char* first = digits + sizeof digits;
  do {
    *--first = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  std::size_t count = static_cast<std::size_t>(digits + sizeof digits - first);
  std::memcpy(out, first, count);
  return out + count;
}

// A padded text is copied like the format's runs; the room past the end of
// the text (kSlack) takes what the last 16 bytes write beyond it.
char* write_text(char* out, const FormatValue& value) {
  const char* text = value.text.data();
  std::size_t size = value.text.size();
  if (value.readable_in_sixteens)
    for (std::size_t i = 0; i < size; i += 16) std::memcpy(out + i, text + i, 16);
  else
    std::memcpy(out, text, size);
  return out + size;
}

char* write_value(char* out, char conversion, std::size_t width, const FormatValue& value) {
  switch (conversion) {
    case 's': return write_text(out, value);
    case 'c': *out = value.character; return out + 1;
    case 'X': return write_hex(out, value.number, width);
    default: return write_decimal(out, value.number);
  }
}

}  // namespace

void Text::grow(std::size_t count) {
  std::size_t capacity = capacity_ < 16 ? 16 : capacity_;  // doubling starts from something
  while (capacity - size_ < count) capacity *= 2;
  auto bytes = std::make_unique_for_overwrite<char[]>(capacity + kSlack);
  std::memcpy(bytes.get(), bytes_.get(), size_);
  bytes_ = std::move(bytes);
  capacity_ = capacity;
}

// The pieces were found when the format was made: each literal run goes in
// whole, 16 bytes at a time, into room made once for the format, unless a
// text value is too long for its share of it.
void append_format(Text& text, const Format& format, std::span<const FormatValue> values) {
  char* out = text.make_room(format.room());
  const FormatValue* value = values.data();
  const FormatValue* end = value + values.size();
  for (const Format::Piece& piece : format) {
    const char* run = format.runs() + piece.begin;
    for (std::size_t i = 0; i < piece.length; i += 16) std::memcpy(out + i, run + i, 16);
    out += piece.length;
    if (piece.conversion == 0 || value == end) continue;
    if (value->text.size() > Format::kValueRoom) {
      text.end_at(out);
      out = text.make_room(format.room() + value->text.size());
    }
    out = write_value(out, piece.conversion, piece.width, *value++);
  }
  text.end_at(out);
}

}  // namespace vask
