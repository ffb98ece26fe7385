// The translator as a WebAssembly module, for the playground page and its
// tests: one call takes a source and gives the assembly, the console text and
// the error. module_api.js wraps it for JavaScript.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vask/translate.h"

namespace {

// One run's results, laid out for module_api.js to read from the module's memory.
struct PageTranslation {
  const char* assembly;
  uint32_t assembly_length;
  const char* console;
  uint32_t console_length;
  const char* error_message;
  uint32_t error_message_length;
  int32_t status;
  int32_t error_number;
  uint32_t error_line;
};

vask::Translation last_run;
std::string last_console;
PageTranslation last_result;

// What the console shows after the file names: the line count, or the error.
std::string console_text(const vask::Translation& run) {
  if (run.status != 0) return run.error;
  return "\nprocessed " + std::to_string(run.lines) + " lines\n";
}

}  // namespace

extern "C" {

// Translates the length bytes at source, with a "%line" marker before each
// statement's lines when line_markers is not 0. The result stays valid until
// the next call.
EMSCRIPTEN_KEEPALIVE const PageTranslation* vask_translate(const char* source, std::size_t length,
                                                           int line_markers) {
  vask::TranslateOptions options;
  options.line_markers = line_markers != 0;
  options.source_name = "playground";
  last_run = vask::translate(std::string_view(source, length), options);
  last_console = console_text(last_run);
  last_result = {
      last_run.assembly.data(),
      static_cast<uint32_t>(last_run.assembly.size()),
      last_console.data(),
      static_cast<uint32_t>(last_console.size()),
      last_run.error_message.data(),
      static_cast<uint32_t>(last_run.error_message.size()),
      last_run.status,
      last_run.error_number,
      static_cast<uint32_t>(last_run.error_line),
  };
  return &last_result;
}

}  // extern "C"
