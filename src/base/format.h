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
#include <utility>

namespace vask {

// One value for a format: a text (%s), a character (%c) or a number (%04X,
// %ld). It is two words, passed in registers: the conversion that takes a
// value says which of them it is, so the value need not say it as well.
struct FormatValue {
  // A text that may not be read past its end keeps its length complemented:
  // a padded text's length is small, an unpadded one's word is huge.
  FormatValue(std::string_view text) : text(text.data()), word(~uint64_t{text.size()}) {}
  FormatValue(const char* text) : FormatValue(std::string_view(text)) {}
  FormatValue(const std::string& text) : FormatValue(std::string_view(text)) {}
  FormatValue(char c) : word(static_cast<unsigned char>(c)) {}
  FormatValue(int n) : word(static_cast<uint64_t>(n)) {}
  FormatValue(unsigned n) : word(n) {}
  FormatValue(long n) : word(static_cast<uint64_t>(n)) {}
  FormatValue(unsigned long n) : word(n) {}
  FormatValue(long long n) : word(static_cast<uint64_t>(n)) {}
  FormatValue(unsigned long long n) : word(n) {}

  // A text that may be read 16 bytes at a time, up to the next multiple of
  // 16 past its start and at least 16 bytes, as an operand's slot may: it is
  // copied 16 bytes at a time, in line.
  static FormatValue padded(std::string_view text) {
    FormatValue value(text);
    value.word = text.size();
    return value;
  }

  // For a text value: whether it is padded, and its length.
  bool is_padded() const { return word >> 63 == 0; }
  std::size_t size() const { return static_cast<std::size_t>(is_padded() ? word : ~word); }

  const char* text = nullptr;
  uint64_t word = 0;  // a text's length (or its complement), a character or a number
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
  // Out of line, and never inlined, so that an append saves no registers for
  // it: a statement's lines rarely fill the first capacity.
  [[gnu::noinline]] void grow(std::size_t count);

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

template <std::size_t Kind>
void write_line(Text& text, const Format& format, const FormatValue* values, std::size_t count);

// The writers of the kinds, in their order.
inline constexpr auto kLineWriters = []<std::size_t... Kind>(std::index_sequence<Kind...>) {
  return std::array<LineWriter, sizeof...(Kind)>{&write_line<Kind>...};
}(std::make_index_sequence<std::size(kLineKinds)>{});
// Both are kept out of line: the writers reach them by a jump and save no registers for them.
[[gnu::noinline]] void write_any_line(Text& text, const Format& format, const FormatValue* values,
                                    std::size_t count);

// A format with its conversions (%s, %c, %04X, %ld, %%), read where it is
// written, at compile time: every call then appends whole literal runs
// instead of reading the format a character at a time, through the writer
// of the format's kind.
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

  // The format as written.
  std::string_view text() const { return text_; }
  // The pieces that end in a conversion, one per conversion, then the last piece.
  const Piece* begin() const { return pieces_.data(); }
  const Piece& last() const { return pieces_[count_ - 1]; }
  constexpr std::size_t conversions() const { return count_ - 1; }
  // The runs one after another, followed by zeros: a run is readable 16 bytes at a time.
  const char* runs() const { return runs_.data(); }
  // The room that the format takes when no text value is longer than kValueRoom.
  std::size_t room() const { return room_; }
  // The code that writes the format's lines.
  LineWriter writer() const { return writer_; }
  // The format's kind, its index in kLineKinds; kNoKind for any other format.
  static constexpr std::size_t kNoKind = std::size(kLineKinds);
  constexpr std::size_t kind() const { return kind_; }

 private:
  // Ends the current run with conversion; the next run begins after it.
  consteval void end_piece(char conversion, std::size_t width);
  // The format's kind of line, or kNoKind.
  consteval std::size_t kind_of_line() const;

  // What a line is written from comes first, in as few cache lines as may be.
  LineWriter writer_ = nullptr;
  std::size_t room_ = 0;
  std::size_t kind_ = kNoKind;
  std::size_t count_ = 0;
  std::array<Piece, 8> pieces_{};
  std::array<char, kMaxLength + Text::kSlack> runs_{};
  bool short_runs_ = true;  // no run is longer than 16 bytes, as in the translator's own formats
  std::string_view text_;
  std::size_t run_begin_ = 0;  // where the current run starts in runs_
  std::size_t runs_length_ = 0;
};

consteval Format::Format(std::string_view text) : text_(text) {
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
  format.writer()(text, format, values.data(), values.size());
}
inline void append_format(Text& text, const Format& format,
                          std::initializer_list<FormatValue> values = {}) {
  format.writer()(text, format, values.begin(), values.size());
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
[[gnu::noinline]] void write_rest_of_line(Text& text, char* out, const Format& format,
                                        const Format::Piece* piece, const FormatValue* value);

// Writes a line piece by piece, each conversion's kind known where it is
// written: a text value is one 16-byte copy, a label two digit pairs.
class LinePen {
 public:
  LinePen(char* out, const Format& format) : out_(out), runs_(format.runs()), pieces_(format.begin()) {}

  char* out() const { return out_; }
  std::size_t piece() const { return piece_; }

  // The run of the current piece, as one 16-byte copy.
  void run() {
    std::memcpy(out_, runs_ + pieces_[piece_].begin, 16);
    out_ += pieces_[piece_].length;
  }
  // The value of the current piece, then the next piece's run; false, with
  // nothing written, for a text longer than 16 bytes or not padded, or a
  // label of more than four digits. Always in line: a call would cost more
  // than the copy, and a program that links the writers in other company
  // (the microbenchmarks) was left with one.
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

// Writes a line of the format, which is of the kind, with the values that
// value(i) gives for its conversions: the runs and values in line, one after
// the other, as long as each value is of the usual size. Anything else goes
// to rest(out, piece), which writes the rest of the line at any cost from the
// value of that piece on, where the line stands at out; or the whole line
// when out is null, the text wanting room. A caller whose values are at hand
// so takes each where it is written.
template <std::size_t Kind, typename Value, typename Rest>
void write_line_from(Text& text, const Format& format, const Value& value, const Rest& rest) {
  constexpr std::string_view kind = kLineKinds[Kind];
  if (!text.has_room(format.room())) return rest(nullptr, 0);
  LinePen pen(text.make_room(format.room()), format);
  pen.run();
  bool usual = [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (pen.template value<kind[I]>(value(I)) && ...);
  }(std::make_index_sequence<kind.size()>{});
  if (usual) return text.end_at(pen.out());
  rest(pen.out(), pen.piece());
}

// The rest of a line that write_line_from hands over, for values in an
// array: the whole line when out is null, else from the value of piece on.
inline void write_handed_over(Text& text, char* out, const Format& format, const FormatValue* values,
                              std::size_t count, std::size_t piece) {
  if (out == nullptr) return write_any_line(text, format, values, count);
  write_rest_of_line(text, out, format, format.begin() + piece, values + piece);
}

// The writer of a kind of line, for values in an array. What is not written
// in line goes out of line by a jump, so that this saves no registers.
template <std::size_t Kind>
void write_line(Text& text, const Format& format, const FormatValue* values, std::size_t count) {
  if (count < kLineKinds[Kind].size()) return write_any_line(text, format, values, count);
  write_line_from<Kind>(
      text, format, [values](std::size_t i) { return values[i]; },
      [&](char* out, std::size_t piece) { write_handed_over(text, out, format, values, count, piece); });
}

// The rest of a line of the kind that write_line_from hands over, with its
// values gathered from value(i). Out of line: values are rarely that long.
template <std::size_t Kind, typename Value>
[[gnu::noinline]] void write_gathered_rest(Text& text, char* out, const Format& format, const Value& value,
                                           std::size_t piece) {
  constexpr std::size_t kCount = kLineKinds[Kind].size();
  auto values = [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<FormatValue, kCount>{value(I)...};
  }(std::make_index_sequence<kCount>{});
  write_handed_over(text, out, format, values.data(), kCount, piece);
}

// Writes a line of the format, which is of the kind, with the values that
// value(i) gives, each taken where the line has it.
template <std::size_t Kind, typename Value>
void write_line_of_values(Text& text, const Format& format, const Value& value) {
  write_line_from<Kind>(text, format, value, [&](char* out, std::size_t piece) {
    write_gathered_rest<Kind>(text, out, format, value, piece);
  });
}

}  // namespace vask
