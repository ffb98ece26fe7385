// What the assembly file may carry besides the translation, for a reader or
// a debugger: line markers, line comments and the source's own comments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/streams.h"
#include "vask/options.h"

namespace vask {

// Whether the options ask for a mark of any kind.
inline bool asks_for_marks(const TranslateOptions& options) {
  return options.line_markers || options.line_comments || options.keep_comments;
}

// Writes the marks into the assembly file, each on a line of its own, and so
// only where a line of the assembly file starts. A kept comment goes out
// after the lines of the statements that end on its line, before anything
// of a later line.
class SourceMarks {
 public:
  static constexpr uint64_t kAllLines = std::numeric_limits<uint64_t>::max();

  explicit SourceMarks(const TranslateOptions& options);

  // Marks the text about to be written, which came from the source line,
  // after the comments kept from the lines before it.
  void mark_text(OutputStream& assembly, uint64_t line);
  // Marks the closed statement's lines, the final bytes from start on, as
  // coming from the source line where the statement began, after the
  // comments kept from the lines before the one where it ended.
  void mark_statement(OutputStream& assembly, std::size_t start, uint64_t first_line, uint64_t last_line);
  // Keeps the text of a comment (after its backslash) of the source line.
  void keep_comment(uint64_t line, std::string_view text);
  // Writes the comments kept from the lines before the given one.
  void write_comments(OutputStream& assembly, uint64_t before_line = kAllLines);
  // At the end of the source: writes the comments still kept, after a line
  // break when a line of the assembly file is open.
  void write_last_comments(OutputStream& assembly);

  bool keeps_comments() const { return keep_comments_; }

 private:
  // A kept comment: its source line and its assembly line.
  struct Comment {
    uint64_t line;
    std::string text;
  };

  // Appends to out, which will stand at the output's offset at, the marks
  // for the source line; none when no line is marked or the last mark named
  // that line already.
  void append_marks(std::string& out, uint64_t at, uint64_t line);
  // Appends to out the lines of the comments kept from the lines before the
  // given one, which are then no longer kept.
  void take_comments(std::string& out, uint64_t before_line);

  bool line_markers_;               // "%line N+0 NAME", read by NASM
  bool line_comments_;              // "; NAME:N", for a reader
  bool keep_comments_;              // "; TEXT" for each comment of the source
  std::function<void(const LineMarker&)> on_line_marker_;  // told of each marker written
  std::string marker_end_;         // "+0 NAME\n" after a marker's number
  std::string comment_start_;      // "; NAME:" before a line comment's number
  std::string lines_;              // the lines about to be written, reused
  uint64_t marked_line_ = 0;       // the line the last mark named; 0 before any
  std::vector<Comment> comments_;  // kept comments not yet written, in line order
};

}  // namespace vask
