// The line reader: physical lines, raw lines and comments; every line it hands out ends at one kLineEnd.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "base/chars.h"
#include "base/chunk.h"
#include "base/errors.h"
#include "base/streams.h"
#include "source/watch.h"
#include "vask/limits.h"

namespace vask {

class ReadingObserver;

// The line buffer holds a physical line (vask/limits.h) and its line end.
inline constexpr std::size_t kLineBufferSize = kPhysicalLineMax + 1;
// Bytes readable past a line's end, so that a token of the line (which ends
// before it) may be copied 16 bytes at a time.
inline constexpr std::size_t kLineSlack = 16;
static_assert(InputStream::kSpareBytes >= kLineSlack);

// The first byte of a line's text that is not blank.
inline const char* skip_blank_bytes(const char* text) {
  while (is_blank(static_cast<unsigned char>(*text))) ++text;
  return text;
}

// True when every byte of a line's text is blank (an empty text too).
inline bool is_blank_line(const char* text) { return *skip_blank_bytes(text) == kLineEnd; }

// Supplies the source one non-blank line at a time, counting physical lines,
// writing progress marks and copying raw lines. A line is read and cut where
// it stands in the input stream's buffer.
class LineReader {
 public:
  // progress receives a "." every 256 physical lines; it may be null, and
  // so may the watch of a run that marks lines, warns or outlines.
  LineReader(InputStream& input, OutputStream& assembly, std::FILE* progress, Watch* watch = nullptr);

  // Makes line() the next line that holds something, cut at its line end
  // and at a backslash outside quotes; false at the end. Inlined into every
  // caller by the link-time optimiser where the build has one (see
  // docs/performance.md); any other build calls it, since g++ fails a
  // call it must inline but cannot see the body of.
#ifdef VASK_INLINE_ACROSS_FILES
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
  [[gnu::always_inline]] bool read_source_line();
#pragma GCC diagnostic pop
#else
  bool read_source_line();
#endif

  // The text of the line, ending at kLineEnd and writable; valid, and where
  // it is, only until the next read_source_line().
  char* line() { return line_; }
  // Where the text of the line starts after its leading blanks, as read.
  std::size_t text_start() const { return text_start_; }
  // Drops the first count bytes of the line, which have been dealt with.
  void remove_prefix(std::size_t count) { line_ = line() + count; }
  // The physical lines read so far, the last one read included.
  uint64_t line_counter() const { return line_counter_ - lines_left_in_run_; }
  // The editor's line of the physical line read last, counted by line ends:
  // the parts of a line longer than 299 bytes are one line.
  uint64_t editor_line() const { return line_counter() - unended_before_; }
  SourceLine source_line() const { return {line_counter(), editor_line()}; }
  OutputStream& assembly() { return assembly_; }
  // The observer of a run that outlines the source (the watch's), told of
  // comments and raw lines; such a run reads every line slowly.
  ReadingObserver* observer() const { return observer_; }
  // In a run that outlines, the first byte of the physical line that line() is part of.
  const char* line_origin() const { return line_origin_; }

 private:
  enum class InPlace { kept, blank, not_here };
  enum class Slowly { kept, blank, end };
  InPlace read_in_place();
  bool read_past_blank_lines();
  bool start_run();
  Slowly read_line_slowly();
  void copy_raw_line(char* text, char* limit);
  bool keep_line(char* line, std::ptrdiff_t code_length, std::ptrdiff_t line_length);
  void keep_comment(const char* backslash, const char* line_end);
  // Counts the physical line from text to line_end, the last read, as one
  // without a line end when it is one: the first parts of a line longer
  // than 299 bytes. The line after one is read slowly, which counts it.
  void count_line_end(const char* text, const char* line_end) {
    if (line_end - text == static_cast<std::ptrdiff_t>(kPhysicalLineMax) && line_end[-1] != '\n')
      count_unended_line();
  }
  [[gnu::cold, gnu::noinline]] void count_unended_line();
  [[gnu::cold, gnu::noinline]] void watch_line(const char* text, const char* code_end, const char* line_end,
                                               const char* limit);
  [[gnu::cold, gnu::noinline]] void warn_of_line(const char* text, const char* cut, const char* line_end);
  [[gnu::cold, gnu::noinline]] void warn_of_raw_line(const char* text, const char* line_end);
  [[gnu::cold, gnu::noinline]] void observe_raw_line(char* text, char* limit);
  void observe_comment(const char* text, const char* backslash, const char* line_end);

  InputStream& input_;
  OutputStream& assembly_;
  std::FILE* progress_;
  SourceMarks* marks_;            // the watch's marks, looked at on every line; null when none
  const WarningSink* warnings_;  // the watch's warnings; null when none
  ReadingObserver* observer_;    // the watch's observer; null when none
  bool watched_;                 // a run that marks lines, warns or outlines: every line is read slowly
  char* line_;
  const char* line_origin_ = nullptr;
  std::size_t text_start_ = 0;
  // The physical lines read, and the lines of the run of in-place reads
  // under way as if they were read already; the run ends before the next
  // progress mark is due and before the buffer may hold less than a
  // physical line, so that each line of it needs one test of its own.
  uint64_t line_counter_ = 0;
  uint64_t lines_left_in_run_ = 0;
  // For the editor's line: the physical lines before the last one read that
  // ended without a line end; whether the last one did, to be counted when
  // the next is read; and the last that did.
  uint64_t unended_before_ = 0;
  bool unended_pending_ = false;
  uint64_t last_unended_ = ~uint64_t{0};
  // For a run that warns: the editor's lines warned of as too long, and as
  // cut at a CR or NUL, so that each is warned of once a line.
  uint64_t warned_long_ = 0;
  uint64_t warned_cut_ = 0;
  // A line whose text runs to the end of the bytes at hand, where no line end
  // can be written in place (the next line starts there).
  char buffer_[kLineBufferSize + kLineSlack] = {};
};

}  // namespace vask
