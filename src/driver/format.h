// append_format: printf-style text appended to the end of a text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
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

  // A text readable up to the next multiple of 16 past its start, as an
  // operand's slot is: it is copied 16 bytes at a time, in line.
  static FormatValue padded(std::string_view text) {
    FormatValue value(text);
    value.readable_in_sixteens = true;
    return value;
  }

  enum class Kind { text, character, number };
  Kind kind = Kind::text;
  std::string_view text;
  char character = 0;
  bool readable_in_sixteens = false;
  uint64_t number = 0;
};

// A text that the translator's lines are appended to. It keeps room past
// its end, so that appends are inline copies that never reallocate on the
// hot path, and a format's runs may be copied 16 bytes at a time.
class Text {
 public:
  static constexpr std::size_t kSlack = 16;  // bytes past the end that a 16-byte copy may write

  explicit Text(std::size_t capacity = 4096)
      : capacity_(capacity), bytes_(std::make_unique_for_overwrite<char[]>(capacity + kSlack)) {}

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return bytes_.get(); }
  std::string_view view() const { return {bytes_.get(), size_}; }
  operator std::string_view() const { return view(); }
  friend bool operator==(const Text& text, std::string_view other) { return text.view() == other; }

  void clear() { size_ = 0; }
  void append(std::string_view text) {
    make_room(text.size());
    std::memcpy(end(), text.data(), text.size());
    size_ += text.size();
  }
  void append(char c) {
    make_room(1);
    bytes_[size_++] = c;
  }
  Text& operator+=(std::string_view text) { append(text); return *this; }
  Text& operator+=(char c) { append(c); return *this; }

  // Room for count more bytes and the slack; the first of them, which the
  // caller fills up to where it then ends the text with end_at.
  char* make_room(std::size_t count) {
    if (capacity_ - size_ < count) grow(count);
    return end();
  }
  void end_at(const char* end) { size_ = static_cast<std::size_t>(end - bytes_.get()); }

 private:
  char* end() { return bytes_.get() + size_; }
  void grow(std::size_t count);  // out of line: a statement's lines rarely fill the first capacity

  std::size_t size_ = 0;
  std::size_t capacity_;  // bytes usable for text; kSlack more are allocated
  std::unique_ptr<char[]> bytes_;
};

// A format with its conversions (%s, %c, %04X, %ld, %%), read where it is
// written, at compile time: every call then appends whole literal runs
// instead of reading the format a character at a time.
class Format {
 public:
  static constexpr std::size_t kMaxLength = 48;
  static constexpr std::size_t kValueRoom = 20;  // the longest number; texts are mostly shorter

  consteval Format(const char* text) : Format(std::string_view(text)) {}
  consteval Format(std::string_view text);

  // A run of the format's text written as it is, then the conversion that
  // follows it ('s', 'c', 'X' or 'd'; 0 when none does).
  struct Piece {
    uint8_t begin = 0;   // where the run starts in runs()
    uint8_t length = 0;
    char conversion = 0;
    uint8_t width = 0;  // the least number of digits of a "%0NX"
  };

  // The format as written.
  std::string_view text() const { return text_; }
  const Piece* begin() const { return pieces_.data(); }
  const Piece* end() const { return pieces_.data() + count_; }
  // The runs one after another, followed by zeros: a run is readable 16 bytes at a time.
  const char* runs() const { return runs_.data(); }
  // The room that the format takes when no text value is longer than kValueRoom.
  std::size_t room() const { return runs_length_ + kValueRoom * (count_ - 1); }

 private:
  // Ends the current piece at `end` with conversion; a new one begins at `next`.
  consteval void end_piece(std::size_t end, char conversion, std::size_t width, std::size_t next);

  std::string_view text_;
  std::array<Piece, 8> pieces_{};
  std::array<char, kMaxLength + Text::kSlack> runs_{};
  std::size_t count_ = 0;
  std::size_t run_begin_ = 0;   // where the current run starts in text_
  std::size_t runs_length_ = 0;
};

consteval Format::Format(std::string_view text) : text_(text) {
  if (text.size() > kMaxLength) throw "a format is at most 48 characters long";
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
  std::size_t length = end - run_begin_;
  for (std::size_t i = 0; i < length; ++i) runs_[runs_length_ + i] = text_[run_begin_ + i];
  pieces_[count_++] = {static_cast<uint8_t>(runs_length_), static_cast<uint8_t>(length),
                       conversion, static_cast<uint8_t>(width)};
  runs_length_ += length;
  run_begin_ = next;
}

// Appends the format, its conversions filled with the values in order, to
// the end of text; a conversion past the last value writes nothing.
void append_format(Text& text, const Format& format, std::span<const FormatValue> values);
inline void append_format(Text& text, const Format& format,
                          std::initializer_list<FormatValue> values = {}) {
  append_format(text, format, std::span<const FormatValue>(values.begin(), values.size()));
}

}  // namespace vask
