// append_format: printf-style lines appended to the end of a text, their
// text values padded texts.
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
#include <utility>

namespace vask {

// A text that may be read 16 bytes at a time up to the next multiple of 16
// past its start, and at least 16 bytes: an operand's slot, or a constant
// in 16 bytes of its own. A line copies it with fixed 16-byte copies.
class PaddedText {
 public:
  // The caller vouches that data is so readable.
  constexpr PaddedText(const char* data, std::size_t size) : data_(data), size_(size) {}

  constexpr const char* data() const { return data_; }
  constexpr std::size_t size() const { return size_; }
  constexpr std::string_view view() const { return {data_, size_}; }

 private:
  const char* data_;
  std::size_t size_;
};

// A text constant of at most 15 chars in 16 bytes of its own.
class TextSlot {
 public:
  consteval TextSlot(std::string_view text) : size_(text.size()) {
    if (text.size() >= chars_.size()) throw "a text slot holds at most 15 chars";
    for (std::size_t i = 0; i < text.size(); ++i) chars_[i] = text[i];
  }
  consteval TextSlot(const char* text) : TextSlot(std::string_view(text)) {}

  constexpr PaddedText text() const { return {chars_.data(), size_}; }
  // The first count chars of the text, which are padded as well.
  constexpr PaddedText first(std::size_t count) const { return {chars_.data(), count}; }

 private:
  std::array<char, 16> chars_{};
  std::size_t size_;
};

// One value for a format: a padded text (%s), a character (%c) or a number
// (%04X, %ld); the conversion that takes a value says which of them it is.
struct FormatValue {
  FormatValue() = default;
  FormatValue(PaddedText text) : text(text.data()), word(text.size()) {}
  FormatValue(char c) : word(static_cast<unsigned char>(c)) {}
  FormatValue(int n) : word(static_cast<uint64_t>(n)) {}
  FormatValue(unsigned n) : word(n) {}
  FormatValue(long n) : word(static_cast<uint64_t>(n)) {}
  FormatValue(unsigned long n) : word(n) {}
  FormatValue(long long n) : word(static_cast<uint64_t>(n)) {}
  FormatValue(unsigned long long n) : word(n) {}

  const char* text = nullptr;
  uint64_t word = 0;  // a text's length, a character or a number
};

// Copies count bytes 16 at a time: the source is readable, and the
// destination writable, up to the next multiple of 16 past count.
inline char* copy_in_sixteens(char* out, const char* from, std::size_t count) {
  for (std::size_t i = 0; i < count; i += 16) std::memcpy(out + i, from + i, 16);
  return out + count;
}

// A text that the translator's lines are appended to. It keeps room past
// its end, so that appends are inline copies that never reallocate on the
// hot path, and a format's runs may be copied 16 bytes at a time.
class Text {
 public:
  static constexpr std::size_t kSlack = 16;  // bytes past the end that a 16-byte copy may write

  explicit Text(std::size_t capacity = 4096)
      : capacity_(capacity), bytes_(std::make_unique_for_overwrite<char[]>(capacity + kSlack)) {}

  std::size_t size() const { return size_; }
  const char* data() const { return bytes_.get(); }
  std::string_view view() const { return {bytes_.get(), size_}; }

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

  // Whether count more bytes fit without growing.
  bool has_room(std::size_t count) const { return capacity_ - size_ >= count; }
  // Room for count more bytes and the slack; the first of them, which the
  // caller fills up to where it then ends the text with end_at.
  char* make_room(std::size_t count) {
    if (capacity_ - size_ < count) grow(count);
    return end();
  }
  void end_at(const char* end) { size_ = static_cast<std::size_t>(end - bytes_.get()); }

 private:
  char* end() { return bytes_.get() + size_; }
  // Makes room for count more bytes, doubling the capacity as often as needed.
  void grow(std::size_t count);

  std::size_t size_ = 0;
  std::size_t capacity_;  // bytes usable for text; kSlack more are allocated
  std::unique_ptr<char[]> bytes_;
};

class Format;

// Writes a format's line at the end of text, its conversions filled with
// the values, of which there are count.
using LineWriter = void (*)(Text& text, const Format& format, const FormatValue* values,
                            std::size_t count);

// The conversions of the translator's lines, in order: 's' a text, 'X' a
// four-digit label. A format of one of these kinds is written by code made
// for it, with no test of what each conversion is; any other by the code for
// any format.
inline constexpr std::string_view kLineKinds[] = {
    "", "s", "ss", "sss", "X", "XX", "sX", "sXX", "sXXX", "sXsX",
};

// Writes a line of any format, with any values.
void write_any_line(Text& text, const Format& format, const FormatValue* values, std::size_t count);

template <std::size_t Kind>
void write_line(Text& text, const Format& format, const FormatValue* values, std::size_t count);

// The writers of the kinds, in their order.
inline constexpr auto kLineWriters = []<std::size_t... Kind>(std::index_sequence<Kind...>) {
  return std::array<LineWriter, sizeof...(Kind)>{&write_line<Kind>...};
}(std::make_index_sequence<std::size(kLineKinds)>{});

// A format with its conversions (%s, %c, %04X, %ld, %%), read where it is
// written, at compile time: every call then appends whole literal runs
// instead of reading the format a character at a time, through the writer
// chosen for the format's kind of line.
class Format {
 public:
  static constexpr std::size_t kMaxLength = 48;
  static constexpr std::size_t kValueRoom = 20;  // the longest number; texts are mostly shorter

  consteval Format(const char* text) : Format(std::string_view(text)) {}
  consteval Format(std::string_view text);

  // A run of the format's text written as it is, then the conversion that
  // follows it ('s', 'c', 'X' or 'd'; 0 in the last piece, which ends the format).
  struct Piece {
    uint8_t begin = 0;   // where the run starts in runs()
    uint8_t length = 0;
    char conversion = 0;
    uint8_t width = 0;  // the least number of digits of a "%0NX"
  };

  // Appends the line to text, its conversions filled with the values in order.
  void write(Text& text, std::span<const FormatValue> values) const {
    writer_(text, *this, values.data(), values.size());
  }

  // The pieces that end in a conversion, one per conversion, then the last piece.
  const Piece* begin() const { return pieces_.data(); }
  const Piece& last() const { return pieces_[count_ - 1]; }
  constexpr std::size_t conversions() const { return count_ - 1; }
  // The runs one after another, followed by zeros: a run is readable 16 bytes at a time.
  const char* runs() const { return runs_.data(); }
  // The room that the format takes when no text value is longer than kValueRoom.
  std::size_t room() const { return room_; }
  // Whether the format's line has a writer of its own kind, not the one for any format.
  constexpr bool has_kind_writer() const { return kind_ != kNoKind; }

 private:
  // Ends the current run with conversion; the next run begins after it.
  consteval void end_piece(char conversion, std::size_t width);
  static constexpr std::size_t kNoKind = std::size(kLineKinds);
  // The format's kind of line, its index in kLineKinds; kNoKind for any other.
  consteval std::size_t kind_of_line() const;

  LineWriter writer_ = nullptr;
  std::size_t room_ = 0;
  std::size_t kind_ = kNoKind;
  std::size_t count_ = 0;
  std::array<Piece, 8> pieces_{};
  std::array<char, kMaxLength + Text::kSlack> runs_{};
  bool short_runs_ = true;  // no run is longer than 16 bytes, as in the translator's own formats
  std::size_t run_begin_ = 0;  // where the current run starts in runs_
  std::size_t runs_length_ = 0;
};

consteval Format::Format(std::string_view text) {
  if (text.size() > kMaxLength) throw "a format is at most 48 characters long";
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '%' at the end stays as it is; "%%" is one '%' of the run.
    if (text[i] != '%' || i + 1 == text.size() || text[i + 1] == '%') {
      runs_[runs_length_++] = text[i];
      if (text[i] == '%') ++i;
      continue;
    }
    char conversion = text[++i];
    std::size_t width = 0;
    if (conversion == '0') {  // %04X
      while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9')
        width = width * 10 + static_cast<std::size_t>(text[++i] - '0');
      conversion = i + 1 < text.size() ? text[++i] : 'X';
    } else if (conversion == 'l') {  // %ld
      conversion = i + 1 < text.size() ? text[++i] : 'd';
    }
    if (conversion != 's' && conversion != 'c' && conversion != 'X') conversion = 'd';
    end_piece(conversion, width);
  }
  end_piece(0, 0);
  room_ = runs_length_ + kValueRoom * conversions();
  kind_ = kind_of_line();
  writer_ = kind_ == kNoKind ? &write_any_line : kLineWriters[kind_];
}

consteval void Format::end_piece(char conversion, std::size_t width) {
  if (count_ == pieces_.size()) throw "a format holds at most 7 conversions";
  if (width > 16) throw "a number is at most 16 hexadecimal digits";
  pieces_[count_++] = {static_cast<uint8_t>(run_begin_),
                       static_cast<uint8_t>(runs_length_ - run_begin_), conversion,
                       static_cast<uint8_t>(width)};
  if (runs_length_ - run_begin_ > 16) short_runs_ = false;
  run_begin_ = runs_length_;
}

consteval std::size_t Format::kind_of_line() const {
  if (!short_runs_) return kNoKind;
  std::array<char, 8> kind{};
  for (std::size_t i = 0; i < conversions(); ++i) {
    const Piece& piece = pieces_[i];
    bool label = piece.conversion == 'X' && piece.width == 4;
    kind[i] = piece.conversion == 's' || label ? piece.conversion : '?';
  }
  for (std::size_t k = 0; k < std::size(kLineKinds); ++k)
    if (std::string_view(kind.data(), conversions()) == kLineKinds[k]) return k;
  return kNoKind;
}

// Appends the format, its conversions filled with the values in order, to
// the end of text; a conversion past the last value writes nothing. Each
// value must be of the kind its conversion takes.
inline void append_format(Text& text, const Format& format, std::span<const FormatValue> values) {
  format.write(text, values);
}
inline void append_format(Text& text, const Format& format,
                          std::initializer_list<FormatValue> values = {}) {
  format.write(text, {values.begin(), values.size()});
}

// "000102...FEFF": the two hexadecimal digits of every byte.
inline constexpr std::array<char, 512> kHexPairs = [] {
  std::array<char, 512> pairs{};
  for (std::size_t i = 0; i < 256; ++i) {
    pairs[2 * i] = "0123456789ABCDEF"[i >> 4];
    pairs[2 * i + 1] = "0123456789ABCDEF"[i & 15];
  }
  return pairs;
}();

// Writes the rest of a line from the value of `piece` on, where the room for
// the format has been made: any value, any run; every conversion has a value.
void write_rest_of_line(Text& text, char* out, const Format& format, const Format::Piece* piece,
                        const FormatValue* value);

// Writes a line's pieces one after another into the room made for it, each
// run and each value of the usual size as one fixed copy.
class PieceWriter {
 public:
  PieceWriter(char* out, const Format& format) : out_(out), runs_(format.runs()), pieces_(format.begin()) {}

  char* out() const { return out_; }
  std::size_t piece() const { return piece_; }

  // Writes the run of the current piece.
  void run() {
    std::memcpy(out_, runs_ + pieces_[piece_].begin, 16);
    out_ += pieces_[piece_].length;
  }
  // Writes the value of the current piece, then the next piece's run; false,
  // with nothing written, for a text longer than 16 bytes or a label of more
  // than four digits.
  template <char Conversion>
  [[gnu::always_inline]] bool value(const FormatValue& value) {
    uint64_t word = value.word;
    if constexpr (Conversion == 's') {
      if (word > 16) return false;
      std::memcpy(out_, value.text, 16);
      out_ += word;
    } else {
      if (word > 0xFFFF) return false;
      std::memcpy(out_, &kHexPairs[2 * (word >> 8)], 2);
      std::memcpy(out_ + 2, &kHexPairs[2 * (word & 0xFF)], 2);
      out_ += 4;
    }
    ++piece_;
    run();
    return true;
  }

 private:
  char* out_;
  const char* runs_;
  const Format::Piece* pieces_;
  std::size_t piece_ = 0;
};

// Writes a line of the format, which is of the kind: its runs and values one
// after the other, as long as each value is of the usual size, and the rest
// of the line from the first value that is not by the code for any format.
template <std::size_t Kind>
void write_line(Text& text, const Format& format, const FormatValue* values, std::size_t count) {
  constexpr std::string_view kind = kLineKinds[Kind];
  if (count < kind.size() || !text.has_room(format.room())) return write_any_line(text, format, values, count);
  PieceWriter line(text.make_room(format.room()), format);
  line.run();
  bool usual = [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (line.template value<kind[I]>(values[I]) && ...);
  }(std::make_index_sequence<kind.size()>{});
  if (usual) return text.end_at(line.out());
  write_rest_of_line(text, line.out(), format, format.begin() + line.piece(), values + line.piece());
}

}  // namespace vask
