// The translator as a WebAssembly module, for the playground page and its
// tests: one call takes a source and gives the assembly, the console text,
// the error (as standard error shows it, and as the page does), and when asked the source line of each assembly line and the
// warnings. module_api.js wraps it for JavaScript.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "vask/translate.h"

namespace {

// What vask_translate is asked for besides the assembly (its flags).
constexpr int kLineMap = 1;   // the source line of each assembly line
constexpr int kWarnings = 2;  // the warnings of -W

// A warning as the page shows it: its line and its text for standard error.
struct PageWarning {
  uint32_t line;
  const char* text;
  uint32_t text_length;
};

// One run's results, laid out for module_api.js to read from the module's memory.
struct PageTranslation {
  const char* assembly;
  uint32_t assembly_length;
  const char* console;
  uint32_t console_length;
  const char* error_message;
  uint32_t error_message_length;
  const char* error_shown;  // the error as the page shows it at its line
  uint32_t error_shown_length;
  int32_t status;
  int32_t error_number;
  uint32_t error_line;
  const uint32_t* origins;  // for each assembly line, its source line (0: none)
  uint32_t origin_count;
  const PageWarning* warnings;
  uint32_t warning_count;
};

// One run and what was made of it; kept until the next run.
struct PageRun {
  vask::Translation translation;
  std::string assembly;  // the assembly without the line markers
  std::string console;
  std::string error_shown;
  std::vector<uint32_t> origins;
  std::vector<std::string> warning_texts;
  std::vector<PageWarning> warnings;
  PageTranslation result;
};

PageRun last;

// What the console shows after the file names: the line count, or the error.
std::string console_text(const vask::Translation& run) {
  if (run.status != 0) return run.error;
  return "\nprocessed " + std::to_string(run.lines) + " lines\n";
}

// The error as the page shows it at its line: its number and words, and the
// line, counted by line ends as the page numbers them.
std::string error_shown(const vask::Translation& run) {
  if (run.status == 0) return "";
  char number[16];
  std::snprintf(number, sizeof number, "error %02x: ", static_cast<unsigned>(run.error_number));
  if (run.error_line == 0) return number + run.error_message;
  return number + run.error_words + " at or near line " + std::to_string(run.error_line);
}

// Takes the line markers out of the marked assembly, by the offsets the
// translation told, and notes for each line left the line of the marker
// before it: every line of the assembly stays, whatever it reads like.
void take_out_markers(const vask::Translation& run, std::string& shown, std::vector<uint32_t>& origins) {
  const std::string& marked = run.assembly;
  shown.clear();
  origins.clear();
  shown.reserve(marked.size());
  auto marker = run.line_markers.begin();
  uint32_t origin = 0;
  std::size_t start = 0;
  while (start < marked.size()) {
    const void* line_end = std::memchr(marked.data() + start, '\n', marked.size() - start);
    std::size_t end = line_end ? static_cast<const char*>(line_end) - marked.data() + 1 : marked.size();
    if (marker != run.line_markers.end() && marker->offset == start) {
      origin = static_cast<uint32_t>(marker->line);
      ++marker;
    } else {
      shown.append(marked, start, end - start);
      origins.push_back(origin);
    }
    start = end;
  }
}

// Lays out the run's results for module_api.js.
void lay_out(PageRun& run) {
  const vask::Translation& t = run.translation;
  run.warnings.clear();
  for (std::size_t i = 0; i < t.warnings.size(); ++i) {
    const std::string& text = run.warning_texts[i];
    run.warnings.push_back({static_cast<uint32_t>(t.warnings[i].line), text.data(), static_cast<uint32_t>(text.size())});
  }
  run.result = {
      run.assembly.data(),
      static_cast<uint32_t>(run.assembly.size()),
      run.console.data(),
      static_cast<uint32_t>(run.console.size()),
      t.error_message.data(),
      static_cast<uint32_t>(t.error_message.size()),
      run.error_shown.data(),
      static_cast<uint32_t>(run.error_shown.size()),
      t.status,
      t.error_number,
      static_cast<uint32_t>(t.error_line),
      run.origins.data(),
      static_cast<uint32_t>(run.origins.size()),
      run.warnings.data(),
      static_cast<uint32_t>(run.warnings.size()),
  };
}

}  // namespace

extern "C" {

// Translates the length bytes at source. With kLineMap in flags, the
// assembly comes with the source line of each of its lines (read from line
// markers, which are taken out again); with kWarnings, with the warnings.
// The result stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const PageTranslation* vask_translate(const char* source, std::size_t length, int flags) {
  vask::TranslateOptions options;
  options.line_markers = (flags & kLineMap) != 0;
  options.warnings = (flags & kWarnings) != 0;
  options.source_name = "playground";
  last.translation = vask::translate(std::string_view(source, length), options);
  if (options.line_markers) {
    take_out_markers(last.translation, last.assembly, last.origins);
  } else {
    last.assembly = std::move(last.translation.assembly);
    last.origins.clear();
  }
  last.console = console_text(last.translation);
  last.error_shown = error_shown(last.translation);
  last.warning_texts.clear();
  for (const vask::Warning& warning : last.translation.warnings) last.warning_texts.push_back(vask::warning_text(warning));
  lay_out(last);
  return &last.result;
}

}  // extern "C"
