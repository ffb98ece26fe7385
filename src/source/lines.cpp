#include "source/lines.h"

#include <cstring>

namespace vask {

void cut_comment(char* text) {
  char open_quote = 0;
  for (char* p = text; *p != '\0'; ++p) {
    if (open_quote != 0) {
      if (*p == open_quote) open_quote = 0;
    } else if (*p == '\'' || *p == '"') {
      open_quote = *p;
    } else if (*p == '\\') {
      *p = '\0';
      return;
    }
  }
}

bool is_blank_line(const char* text) {
  for (; *text != '\0'; ++text)
    if (!is_blank(static_cast<unsigned char>(*text))) return false;
  return true;
}

LineReader::LineReader(InputStream& input, OutputStream& assembly, std::FILE* progress)
    : input_(input), assembly_(assembly), progress_(progress) {}

bool LineReader::read_source_line() {
  for (;;) {
    if (input_.read_line(line_, kPhysicalLineMax) == 0) return false;
    if (line_counter_++ % 256 == 0 && progress_ != nullptr) std::fputc('.', progress_);

    // A raw line goes out as it came, line-end bytes included.
    if (line_[0] == '!') {
      assembly_.write(line_ + 1);
      continue;
    }
    if (char* cr = std::strchr(line_, '\r')) *cr = '\0';
    if (char* lf = std::strchr(line_, '\n')) *lf = '\0';
    cut_comment(line_);
    if (!is_blank_line(line_)) return true;
  }
}

}  // namespace vask
