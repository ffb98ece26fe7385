#include "base/format.h"

#include <algorithm>
#include <bit>

namespace vask {
namespace {

// Writes number in hexadecimal (upper case), at least `width` digits, two
// digits at a time from the last; gives the end.
char* write_hex(char* out, uint64_t number, std::size_t width) {
  std::size_t digits = (static_cast<std::size_t>(std::bit_width(number | 1)) + 3) / 4;
  digits = std::max(digits, width);
  std::size_t left = digits;
  for (; left >= 2; left -= 2, number >>= 8)
    std::memcpy(out + left - 2, &kHexPairs[2 * (number & 0xFF)], 2);
  if (left == 1) *out = kHexPairs[2 * (number & 15) + 1];
  return out + digits;
}

// Writes number in decimal; gives the end.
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

// A run of the format, for any length.
char* write_run(char* out, const char* runs, const Format::Piece& piece) {
  return copy_in_sixteens(out, runs + piece.begin, piece.length);
}

// A text, which may need more room than its share of the format's.
char* write_text(Text& text, char* out, std::size_t room, FormatValue value) {
  std::size_t size = value.word;
  if (size > Format::kValueRoom) {
    text.end_at(out);
    out = text.make_room(room + size);
  }
  return copy_in_sixteens(out, value.text, size);
}

// Any value for the conversion that ends piece.
char* write_value(Text& text, char* out, std::size_t room, const Format::Piece& piece,
                  FormatValue value) {
  switch (piece.conversion) {
    case 's': return write_text(text, out, room, value);
    case 'c': *out = static_cast<char>(value.word); return out + 1;
    case 'X': return write_hex(out, value.word, piece.width);
    default: return write_decimal(out, value.word);
  }
}

// Writes the rest of the format from the value of `piece` on, where the
// room for the format has been made and the run of `piece` written: any
// run, any value. The values go with the pieces before filled_end; a
// conversion from there on writes nothing.
void write_rest(Text& text, char* out, const Format& format, const Format::Piece* piece,
                const FormatValue* value, const Format::Piece* filled_end) {
  const char* runs = format.runs();
  for (; piece != filled_end; ++value) {
    out = write_value(text, out, format.room(), *piece, *value);
    out = write_run(out, runs, *++piece);
  }
  while (piece != &format.last()) out = write_run(out, runs, *++piece);
  text.end_at(out);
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

void write_rest_of_line(Text& text, char* out, const Format& format, const Format::Piece* piece,
                        const FormatValue* value) {
  write_rest(text, out, format, piece, value, &format.last());
}

// Room for the format, then its first run, then the rest; the values go
// with the first count conversions.
[[gnu::noinline]] void write_any_line(Text& text, const Format& format, const FormatValue* values, std::size_t count) {
  const Format::Piece* filled_end = format.begin() + std::min(count, format.conversions());
  char* out = write_run(text.make_room(format.room()), format.runs(), *format.begin());
  write_rest(text, out, format, format.begin(), values, filled_end);
}

}  // namespace vask
