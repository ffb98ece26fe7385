/*
 * Carries messages over C streams, each framed by its length in bytes. read_message takes header
 * lines up to a blank one that follows a usable length, then reads exactly that many bytes;
 * write_message puts the same framing before a body.
 */
#include "framing.h"

#include <cstdlib>
#include <strings.h>

namespace vask::lsp {
namespace {

// A header line without its CR LF; nothing at the end of the input.
std::optional<std::string> read_header_line(std::FILE* in) {
  std::string line;
  for (int c; (c = std::fgetc(in)) != EOF;) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    line.push_back(static_cast<char>(c));
  }
  // Input that ends without a LF still yields its last, unfinished line; the next call then
  // reports the end.
  if (line.empty()) return std::nullopt;
  return line;
}

constexpr std::string_view kLength = "content-length:";

}  // namespace

std::optional<std::string> read_message(std::FILE* in) {
  for (;;) {
    long length = -1;
    for (;;) {
      std::optional<std::string> line = read_header_line(in);
      if (!line) return std::nullopt;
      if (line->empty()) {
        if (length >= 0) break;
        continue;  // a blank line where no header was: skipped
      }
      // Header names match in any case, and at least one byte must follow the colon.
      if (line->size() > kLength.size() && strncasecmp(line->c_str(), kLength.data(), kLength.size()) == 0) {
        char* end = nullptr;
        long value = std::strtol(line->c_str() + kLength.size(), &end, 10);
        // "Content-Length: 12" gives 12; "Content-Length: x" leaves end at the start of the number
        // and gives -1, as if no length had come.
        length = end != line->c_str() + kLength.size() && value >= 0 ? value : -1;
      }
    }
    std::string body(static_cast<std::size_t>(length), '\0');
    std::size_t read = std::fread(body.data(), 1, body.size(), in);
    // If the input ends early, the body keeps just the bytes that came: 4 of an announced 10 give
    // a body of 4.
    body.resize(read);
    return body;
  }
}

void write_message(std::FILE* out, std::string_view body) {
  std::fprintf(out, "Content-Length: %zu\r\n\r\n", body.size());
  std::fwrite(body.data(), 1, body.size(), out);
  std::fflush(out);
}

}  // namespace vask::lsp
