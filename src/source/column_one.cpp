#include "source/column_one.h"

#include <cstring>

namespace vask {
namespace {

bool is_label_char(unsigned char c) { return is_alnum(c) || c == '$' || c == '_'; }

// The length of a label at the start of line, its ":" included; 0 when there is none.
std::size_t label_length(const char* line) {
  std::size_t i = 0;
  while (is_label_char(static_cast<unsigned char>(line[i]))) ++i;
  return line[i] == ':' ? i + 1 : 0;
}

// Copies column-one text up to its ";", over as many lines as it takes.
// Returns the index of the ";" in its line, or -1 when the source ends first.
long copy_column_one_text(LineReader& lines) {
  for (;;) {
    char* line = lines.line();
    char* semicolon = std::strchr(line, ';');
    std::size_t count = semicolon ? static_cast<std::size_t>(semicolon - line) : std::strlen(line);
    lines.assembly().write(std::string_view(line, count));
    if (semicolon) return static_cast<long>(count);
    if (!lines.read_source_line()) return -1;
  }
}

}  // namespace

bool pass_column_one(LineReader& lines) {
  for (;;) {
    char* line = lines.line();
    std::size_t cut;  // the bytes passed on: the text and its ":" or ";"
    if (std::size_t label = label_length(line)) {
      lines.assembly().write(std::string_view(line, label));
      cut = label;
    } else {
      long semicolon = copy_column_one_text(lines);
      if (semicolon < 0) return false;
      cut = static_cast<std::size_t>(semicolon) + 1;
    }
    lines.assembly().put('\n');
    lines.remove_prefix(cut);
    if (!is_blank_line(lines.line())) return true;

    // Nothing is left of the line: the next one is examined afresh.
    if (!lines.read_source_line()) return false;
    if (is_blank(static_cast<unsigned char>(lines.line()[0]))) return true;
  }
}

}  // namespace vask
