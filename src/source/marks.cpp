#include "source/marks.h"

#include "base/chars.h"

namespace vask {

std::string SourceMarks::marks_of(uint64_t line) {
  if (line == marked_line_ || !(options_.line_markers || options_.line_comments)) return "";
  marked_line_ = line;
  std::string number = std::to_string(line);
  std::string marks;
  if (options_.line_markers) marks += "%line " + number + "+0 " + options_.source_name + "\n";
  if (options_.line_comments) marks += "; " + options_.source_name + ":" + number + "\n";
  return marks;
}

std::string SourceMarks::take_comments(uint64_t before_line) {
  std::string lines;
  std::size_t taken = 0;
  while (taken < comments_.size() && comments_[taken].line < before_line) lines += comments_[taken++].text;
  comments_.erase(comments_.begin(), comments_.begin() + static_cast<std::ptrdiff_t>(taken));
  return lines;
}

void SourceMarks::mark_text(OutputStream& assembly, uint64_t line) {
  if (!assembly.line_ends_before(assembly.final_size())) return;
  std::string marks = take_comments(line) + marks_of(line);
  if (!marks.empty()) assembly.write(marks);
}

void SourceMarks::mark_statement(OutputStream& assembly, std::size_t start, uint64_t first_line,
                                 uint64_t last_line) {
  if (assembly.final_size() == start || !assembly.line_ends_before(start)) return;
  std::string marks = take_comments(last_line) + marks_of(first_line);
  if (!marks.empty()) assembly.insert_final(start, marks);
}

void SourceMarks::keep_comment(uint64_t line, std::string_view text) {
  while (!text.empty() && is_blank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && is_blank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  comments_.push_back({line, text.empty() ? ";\n" : "; " + std::string(text) + "\n"});
}

void SourceMarks::write_comments(OutputStream& assembly, uint64_t before_line) {
  if (comments_.empty() || !assembly.line_ends_before(assembly.final_size())) return;
  std::string lines = take_comments(before_line);
  if (!lines.empty()) assembly.write(lines);
}

void SourceMarks::write_last_comments(OutputStream& assembly) {
  if (comments_.empty()) return;
  if (!assembly.line_ends_before(assembly.final_size())) assembly.put('\n');
  assembly.write(take_comments(kAllLines));
}

}  // namespace vask
