// append_format: printf-style text appended to the end of a text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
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

// A format with its conversions (%s, %c, %04X, %ld, %%), read where it is
// written, at compile time: every call then appends whole literal runs
// instead of reading the format a character at a time.
class Format {
 public:
  consteval Format(const char* text) : Format(std::string_view(text)) {}
  consteval Format(std::string_view text);

  // A run of the format's text written as it is, then the conversion that
  // follows it ('s', 'c', 'X' or 'd'; 0 when none does).
  struct Piece {
    uint8_t begin = 0;
    uint8_t length = 0;
    char conversion = 0;
    uint8_t width = 0;  // the least number of digits of a "%0NX"
  };

  // The format as written.
  std::string_view text() const { return text_; }
  const Piece* begin() const { return pieces_.data(); }
  const Piece* end() const { return pieces_.data() + count_; }
  std::string_view literal(const Piece& piece) const { return text_.substr(piece.begin, piece.length); }

 private:
  // Ends the current piece at `end` with conversion; a new one begins at `next`.
  consteval void end_piece(std::size_t end, char conversion, std::size_t width, std::size_t next);

  std::string_view text_;
  std::array<Piece, 8> pieces_{};
  std::size_t count_ = 0;
  std::size_t run_begin_ = 0;
};

consteval Format::Format(std::string_view text) : text_(text) {
  if (text.size() > 255) throw "a format is at most 255 characters long";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%' || i + 1 == text.size()) continue;  // a '%' at the end stays as it is
    std::size_t start = i;
    char conversion = text[++i];
    if (conversion == '%') {  // "%%": the first '%' ends the run, the second is dropped
      end_piece(start + 1, 0, 0, i + 1);
      continue;
    }
    std::size_t width = 0;
    if (conversion == '0') {  // %04X
      while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9')
        width = width * 10 + static_cast<std::size_t>(text[++i] - '0');
      conversion = i + 1 < text.size() ? text[++i] : 'X';
    } else if (conversion == 'l') {  // %ld
      conversion = i + 1 < text.size() ? text[++i] : 'd';
    }
    if (conversion != 's' && conversion != 'c' && conversion != 'X') conversion = 'd';
    end_piece(start, conversion, width, i + 1);
  }
  end_piece(text.size(), 0, 0, text.size());
}

consteval void Format::end_piece(std::size_t end, char conversion, std::size_t width,
                                 std::size_t next) {
  if (count_ == pieces_.size()) throw "a format holds at most 7 conversions";
  if (width > 16) throw "a number is at most 16 hexadecimal digits";
  pieces_[count_++] = {static_cast<uint8_t>(run_begin_), static_cast<uint8_t>(end - run_begin_),
                       conversion, static_cast<uint8_t>(width)};
  run_begin_ = next;
}

// Appends the format, its conversions filled with the values in order, to
// the end of text; a conversion past the last value writes nothing. The text
// grows as needed.
void append_format(std::string& text, const Format& format,
                   std::initializer_list<FormatValue> values = {});
void append_format(std::string& text, const Format& format, std::span<const FormatValue> values);

}  // namespace vask
