// A tool over the library as a user of it builds one: only the headers of
// include/vask, linked with vask_core. It translates through each call of
// the face and checks what a tool reads of the outcome; prints what is wrong
// and exits 1, or exits 0.
#include <cstdio>
#include <string>

#include "vask/errors.h"
#include "vask/io.h"
#include "vask/limits.h"
#include "vask/translate.h"

namespace {

int faults = 0;

void expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "face: %s\n", what);
  ++faults;
}

// A reader and a writer of the tool's own, as a tool over files would have.
class OneByteReader : public vask::ByteReader {
 public:
  explicit OneByteReader(std::string text) : text_(std::move(text)) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    if (at_ == text_.size() || capacity == 0) return 0;
    *buffer = text_[at_++];
    return 1;
  }

 private:
  std::string text_;
  std::size_t at_ = 0;
};

}  // namespace

int main() {
  vask::Translation run = vask::translate("\tax=bx+cx;\n");
  expect(run.status == 0 && run.assembly == "\tmov ax,bx\n\tadd ax,cx\n", "translate over bytes in memory");

  OneByteReader reader("\tax=bx;\n\t};\n");
  vask::StringWriter writer;
  try {
    vask::translate_source(reader, writer, nullptr);
    expect(false, "closing a block that is not open is an error");
  } catch (const vask::FatalError& error) {
    expect(error.kind == vask::ErrorKind::block_syntax && error.line == 2, "the error's kind and line");
    expect(vask::error_text(error) == "\nerror 06: block syntax error at or near line 2\n\n", "the error's text");
    expect(writer.text == "\tmov ax,bx\n", "what was written before the error");
  }

  vask::TranslateOptions options;
  options.warnings = true;
  vask::Translation warned = vask::translate("\tal=[si+];\n\t<>done;\n", options);
  expect(warned.warnings.size() == 1 && warned.warnings[0].line == 1, "a warning and its line");
  if (!warned.warnings.empty()) {
    vask::ErrorForm gnu{vask::ErrorStyle::gnu, "f.v", false, false};
    expect(vask::warning_text(warned.warnings[0], gnu).starts_with("f.v:1: warning: "), "a warning's text");
  }

  vask::Translation long_line = vask::translate("\\" + std::string(vask::kPhysicalLineMax, 'x'));
  expect(long_line.lines == 2, "a line past the physical line's limit goes on as another");
  return faults == 0 ? 0 : 1;
}
