#include "source/column_one.h"

#include <array>
#include <cstring>

namespace vask {
namespace {

// The characters of a label's name.
constexpr std::array<bool, 256> kLabelChars = [] {
  std::array<bool, 256> chars{};
  for (int c = 0; c < 256; ++c) chars[c] = is_alnum(static_cast<unsigned char>(c)) || c == '$' || c == '_';
  return chars;
}();

// The length of a label at the start of line, its ":" included; 0 when there is none.
std::size_t label_length(const char* line) {
  std::size_t i = 0;
  while (kLabelChars[static_cast<unsigned char>(line[i])]) ++i;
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
    if (lines.text_start() != 0) return true;  // the line starts with blanks
  }
}

}  // namespace vask
