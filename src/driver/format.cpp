#include "driver/format.h"

#include <algorithm>
#include <bit>

namespace vask {
namespace {

// Writes number in hexadecimal (upper case), at least `width` digits; gives the end.
char* write_hex(char* out, uint64_t number, std::size_t width) {
  std::size_t digits = (static_cast<std::size_t>(std::bit_width(number)) + 3) / 4;
  digits = std::max({digits, width, std::size_t{1}});
  for (std::size_t i = digits; i-- > 0; number >>= 4) out[i] = "0123456789ABCDEF"[number & 15];
  return out + digits;
}

// write_hex for a number of at most 8 digits and a width of at most 8, as
// labels are: all eight digits are made at once, one in each byte of a
// word, which is written from the first digit wanted; 8 bytes are written.
char* write_short_hex(char* out, uint64_t number, std::size_t width) {
  uint64_t nibbles = number;  // nibble i goes to byte i, 4 bits at a time
  nibbles = (nibbles | nibbles << 16) & 0x0000FFFF0000FFFF;
  nibbles = (nibbles | nibbles << 8) & 0x00FF00FF00FF00FF;
  nibbles = (nibbles | nibbles << 4) & 0x0F0F0F0F0F0F0F0F;
  uint64_t letters = ((nibbles + 0x0606060606060606) >> 4) & 0x0101010101010101;  // 1 where > 9
  uint64_t characters = nibbles + 0x3030303030303030 + 7 * letters;  // '0' + n, or 'A' + n - 10
  std::size_t digits = (static_cast<std::size_t>(std::bit_width(number)) + 3) / 4;
  digits = std::max({digits, width, std::size_t{1}});
  // The first digit wanted to the top byte, which is the first in memory on a big-endian machine.
  characters <<= 8 * (8 - digits);
  if constexpr (std::endian::native == std::endian::little) characters = __builtin_bswap64(characters);
  std::memcpy(out, &characters, 8);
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

// Copies count bytes 16 at a time: the source is readable, and the
// destination writable, up to the next multiple of 16 past count.
char* copy_in_sixteens(char* out, const char* from, std::size_t count) {
  for (std::size_t i = 0; i < count; i += 16) std::memcpy(out + i, from + i, 16);
  return out + count;
}

// Copies a text of at most 16 bytes that may not be read past its end: two
// copies of the largest power of two that fits, which overlap when it is
// not one itself.
char* copy_short_exactly(char* out, const char* from, std::size_t size) {
  if (size >= 8) {
    std::memcpy(out, from, 8);
    std::memcpy(out + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(out, from, 4);
    std::memcpy(out + size - 4, from + size - 4, 4);
  } else if (size != 0) {
    out[0] = from[0];
    out[size / 2] = from[size / 2];
    out[size - 1] = from[size - 1];
  }
  return out + size;
}

// A run of the format, for any length.
char* write_run(char* out, const char* runs, const Format::Piece& piece) {
  return copy_in_sixteens(out, runs + piece.begin, piece.length);
}

// A text: it may need more room than its share of the format's, and one
// that is not padded is copied exactly.
char* write_text(Text& text, char* out, std::size_t room, FormatValue value) {
  std::size_t size = static_cast<std::size_t>(value.word & ~FormatValue::kUnpadded);
  if (size > Format::kValueRoom) {
    text.end_at(out);
    out = text.make_room(room + size);
  }
  if (value.word & FormatValue::kUnpadded) {
    std::memcpy(out, value.text, size);
    return out + size;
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

// Any format with any values, where the text may first have to grow. Out
// of line: the usual line then needs no registers saved.
[[gnu::noinline]] void append_any(Text& text, const Format& format, const FormatValue* values,
                const Format::Piece* filled_end) {
  char* out = write_run(text.make_room(format.room()), format.runs(), *format.begin());
  write_rest(text, out, format, format.begin(), values, filled_end);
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

// The pieces were found when the format was made. The translator's lines,
// short runs, a value for each conversion and texts of at most 16 bytes,
// are written here in room that is there: a run or a padded text is one
// 16-byte copy. Anything else, from where it is met, goes to write_rest.
void append_format(Text& text, const Format& format, std::span<const FormatValue> values) {
  const Format::Piece* piece = format.begin();
  const Format::Piece* filled_end = piece + std::min(values.size(), format.conversions());
  const FormatValue* value = values.data();
  if (!format.short_runs() || filled_end != &format.last() || !text.has_room(format.room()))
    return append_any(text, format, value, filled_end);
  const char* runs = format.runs();
  char* out = text.make_room(format.room());
  std::memcpy(out, runs + piece->begin, 16);
  out += piece->length;
  for (; piece != filled_end; ++piece, ++value) {
    if (piece->conversion == 's' && value->word <= 16) {
      std::memcpy(out, value->text, 16);
      out += value->word;
    } else if (piece->conversion == 's' && value->word - FormatValue::kUnpadded <= 16) {
      out = copy_short_exactly(out, value->text, value->word - FormatValue::kUnpadded);
    } else if (piece->conversion == 'X' && value->word <= 0xFFFFFFFF && piece->width <= 8) {
      out = write_short_hex(out, value->word, piece->width);
    } else {
      return write_rest(text, out, format, piece, value, filled_end);
    }
    std::memcpy(out, runs + piece[1].begin, 16);
    out += piece[1].length;
  }
  text.end_at(out);
}

}  // namespace vask
