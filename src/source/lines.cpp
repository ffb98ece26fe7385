#include "source/lines.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace vask {

bool is_blank_line(const char* text) {
  for (; *text != '\0'; ++text)
    if (!is_blank(static_cast<unsigned char>(*text))) return false;
  return true;
}

namespace {

// The end of what a line keeps as text: its first NUL, CR or LF, or the
// backslash that starts a comment outside quotes. Quotes do not carry over
// from one line to the next, and there is no escape inside them. The
// searches are the C library's, which take many bytes at a step.
char* code_text_end(char* text) {
  char* p = text;
  for (;;) {
    p += std::strcspn(p, "\\'\"\r\n");
    if (*p != '\'' && *p != '"') return p;
    // A quote protects everything up to its mate, but not the line end.
    char* close = p + 1 + std::strcspn(p + 1, *p == '\'' ? "'\r\n" : "\"\r\n");
    if (*close != *p) return close;
    p = close + 1;
  }
}

// A raw line's text ends at a NUL byte, if it holds one.
std::string_view until_nul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

LineReader::LineReader(InputStream& input, OutputStream& assembly, std::FILE* progress)
    : input_(input), assembly_(assembly), progress_(progress) {}

// Only a line that is no raw line is copied into the line buffer, and there
// cut at the end of its text.
bool LineReader::read_source_line() {
  for (;;) {
    std::string_view line = input_.next_line(kPhysicalLineMax);
    if (line.empty()) return false;
    if (line_counter_++ % 256 == 0 && progress_ != nullptr) std::fputc('.', progress_);

    // A raw line goes out as it came, line-end bytes included.
    if (line[0] == '!') {
      assembly_.write(until_nul(line.substr(1)));
      continue;
    }
    std::memcpy(line_, line.data(), line.size());
    line_[line.size()] = '\0';
    char* end = code_text_end(line_);
    *end = '\0';
    if (!std::all_of(line_, end, [](char c) { return is_blank(static_cast<unsigned char>(c)); }))
      return true;
  }
}

}  // namespace vask
