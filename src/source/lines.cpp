#include "source/lines.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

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

namespace {

// The bytes at which the scan of a line for its code text must look closer.
constexpr std::array<bool, 256> kScanStops = [] {
  std::array<bool, 256> stops{};
  for (unsigned char c : {'\0', '\r', '\n', '\\', '\'', '"'}) stops[c] = true;
  return stops;
}();

// The length of what a physical line keeps as text: everything before its
// first NUL, CR or LF, and before a backslash outside quotes. One pass does
// what cutting the line end and then cut_comment would do.
std::size_t code_text_length(std::string_view line) {
  char open_quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (!kScanStops[static_cast<unsigned char>(c)]) continue;
    if (c == '\0' || c == '\r' || c == '\n') return i;
    if (open_quote != 0) {
      if (c == open_quote) open_quote = 0;
    } else if (c == '\\') {
      return i;
    } else {
      open_quote = c;  // a quote, which protects the rest up to its mate
    }
  }
  return line.size();
}

// A raw line's text ends at a NUL byte, if it holds one.
std::string_view until_nul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

}  // namespace

LineReader::LineReader(InputStream& input, OutputStream& assembly, std::FILE* progress)
    : input_(input), assembly_(assembly), progress_(progress) {}

// The line is scanned where it lies in the stream's buffer and only a line
// that holds something is copied into the line buffer.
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
    std::string_view text = line.substr(0, code_text_length(line));
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return is_blank(static_cast<unsigned char>(c)); }))
      continue;
    std::memcpy(line_, text.data(), text.size());
    line_[text.size()] = '\0';
    return true;
  }
}

}  // namespace vask
