/*
 * Gathers comment and marker lines in the shared buffer lines_, then writes them at the end of the
 * output or inserts them before a statement already there. Comments wait in comments_ until a call
 * names a later source line, and marked_line_ carries over between calls so that a run of text
 * from one line is marked once.
 */
#include "source/marks.h"

#include <charconv>

#include "base/chars.h"

namespace vask {

SourceMarks::SourceMarks(const TranslateOptions& options)
    : line_markers_(options.line_markers),
      line_comments_(options.line_comments),
      keep_comments_(options.keep_comments),
      on_line_marker_(options.on_line_marker),
      marker_end_("+0 " + options.source_name + "\n"),
      comment_start_("; " + options.source_name + ":") {}

void SourceMarks::append_marks(std::string& out, uint64_t at, uint64_t line) {
  if (line == marked_line_ || !(line_markers_ || line_comments_)) return;
  marked_line_ = line;
  char digits[24];
  std::string_view number(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, line).ptr - digits));
  if (line_markers_) {
    // The offset is taken before the append, so it names the marker's own first byte, past any
    // comments already in out.
    if (on_line_marker_) on_line_marker_({at + out.size(), line});
    out.append("%line ").append(number).append(marker_end_);
  }
  if (line_comments_) out.append(comment_start_).append(number).append(1, '\n');
}

void SourceMarks::take_comments(std::string& out, uint64_t before_line) {
  std::size_t taken = 0;
  while (taken < comments_.size() && comments_[taken].line < before_line) out += comments_[taken++].text;
  // Stopping at the first later comment is enough only because comments_ is in line order.
  if (taken != 0) comments_.erase(comments_.begin(), comments_.begin() + static_cast<std::ptrdiff_t>(taken));
}

void SourceMarks::mark_text(OutputStream& assembly, uint64_t line) {
  // Returning before anything is taken leaves the comments and marked_line_ untouched for the next
  // call.
  if (!assembly.line_ends_before(assembly.final_size())) return;
  lines_.clear();
  take_comments(lines_, line);
  append_marks(lines_, assembly.offset_of(assembly.final_size()), line);
  if (!lines_.empty()) assembly.write(lines_);
}

void SourceMarks::mark_statement(OutputStream& assembly, std::size_t start, uint64_t first_line,
                                 uint64_t last_line) {
  if (assembly.final_size() == start || !assembly.line_ends_before(start)) return;
  lines_.clear();
  take_comments(lines_, last_line);
  append_marks(lines_, assembly.offset_of(start), first_line);
  if (!lines_.empty()) assembly.insert_final(start, lines_);
}

void SourceMarks::keep_comment(uint64_t line, std::string_view text) {
  while (!text.empty() && is_blank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && is_blank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  comments_.push_back({line, text.empty() ? ";\n" : "; " + std::string(text) + "\n"});
}

void SourceMarks::write_comments(OutputStream& assembly, uint64_t before_line) {
  if (comments_.empty() || !assembly.line_ends_before(assembly.final_size())) return;
  lines_.clear();
  take_comments(lines_, before_line);
  if (!lines_.empty()) assembly.write(lines_);
}

void SourceMarks::write_last_comments(OutputStream& assembly) {
  if (comments_.empty()) return;
  // Without this line break write_comments would return early and leave the comments unwritten.
  if (!assembly.line_ends_before(assembly.final_size())) assembly.put('\n');
  write_comments(assembly);
}

}  // namespace vask
