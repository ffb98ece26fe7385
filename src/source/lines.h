// The line reader: physical lines, raw lines, comments, the character classes.
#pragma once

#include <cstdint>
#include <cstdio>

#include "driver/streams.h"

namespace vask {

// A physical line is at most 299 bytes; the buffer holds it and its NUL.
inline constexpr std::size_t kLineBufferSize = 300;
inline constexpr std::size_t kPhysicalLineMax = kLineBufferSize - 1;
// Bytes past the buffer's end, so that a token of the line (which ends
// before the NUL) may be copied 16 bytes at a time.
inline constexpr std::size_t kLineSlack = 16;

// The three character classes; every other byte (0x80 to 0xFF too) is in none.
inline bool is_blank(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
inline bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool is_alnum(unsigned char c) {
  return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// True when every byte of text is blank (an empty text too).
bool is_blank_line(const char* text);

// Supplies the source one non-blank line at a time into its line buffer,
// counting physical lines, writing progress marks and copying raw lines.
class LineReader {
 public:
  // progress receives a "." every 256 physical lines; it may be null.
  LineReader(InputStream& input, OutputStream& assembly, std::FILE* progress);

  // Fills the line buffer with the next line that holds something, cut at
  // its line end and at a backslash outside quotes; false at the end.
  bool read_source_line();

  char* line() { return line_; }
  uint64_t line_counter() const { return line_counter_; }
  OutputStream& assembly() { return assembly_; }

 private:
  InputStream& input_;
  OutputStream& assembly_;
  std::FILE* progress_;
  char line_[kLineBufferSize + kLineSlack] = {};
  uint64_t line_counter_ = 0;
};

}  // namespace vask
