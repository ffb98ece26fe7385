#include "vask/translate.h"

#include <algorithm>
#include <optional>

#include "base/chars.h"
#include "base/errors.h"
#include "source/lines.h"
#include "source/tokens.h"
#include "translate/outline_recorder.h"
#include "translate/translator.h"
#include "vask/outline.h"

namespace vask {
namespace {

// At the end of the source: error 6 at the line of the statement that opened
// the innermost block still open.
void fail_if_block_open(const BlockStack& blocks) {
  if (blocks.depth >= 0)
    fail_at_line(ErrorKind::block_not_closed, blocks.levels[static_cast<std::size_t>(blocks.depth)].opened_at);
}

// The statement loop of a run that outlines, out of the plain run's way.
[[gnu::cold, gnu::noinline]] void translate_observed(Translator& translator) {
  while (translator.translate_observed_statement()) {
  }
}

// Translates the whole source, with the watch given (null in the plain
// run), the labels' prefix and the observer of a run that outlines (null in
// any other); returns the number of physical lines read.
uint64_t run_translation(ByteReader& source, ByteWriter& assembly, std::FILE* progress, Watch* watch,
                         std::string_view label_prefix, TranslationObserver* observer = nullptr) {
  InputStream input(source);
  OutputStream output(assembly);
  LineReader lines(input, output, progress, watch);
  TokenReader tokens(lines, watch);
  Translator translator(tokens, watch, label_prefix, observer);
  try {
    if (observer == nullptr) {
      while (translator.translate_statement()) {
      }
    } else {
      translate_observed(translator);
    }
    if (watch != nullptr && watch->marks != nullptr) watch->marks->write_last_comments(output);
    fail_if_block_open(translator.blocks);
  } catch (const FatalError&) {
    // What was written before the error stays in the file.
    try {
      output.flush();
    } catch (const FatalError&) {
    }
    throw;
  }
  output.flush();
  return lines.line_counter();
}

// True when the options ask for warnings; -Werror asks for them too.
bool warnings_asked(const TranslateOptions& options) { return options.warnings || options.warnings_are_errors; }

// The same for a run that marks lines, warns or outlines, with the watch
// made of the marks and the sink of warnings that the options ask for, and
// the observer.
[[gnu::noinline]] uint64_t run_watched(ByteReader& source, ByteWriter& assembly, std::FILE* progress,
                                       const TranslateOptions& options, TranslationObserver* observer = nullptr) {
  std::optional<SourceMarks> marks;
  if (asks_for_marks(options)) marks.emplace(options);
  WarningSink warnings{options.on_warning, options.warnings_are_errors};
  Watch watch;
  watch.marks = marks ? &*marks : nullptr;
  watch.warnings = warnings_asked(options) ? &warnings : nullptr;
  watch.observer = observer;
  return run_translation(source, assembly, progress, &watch, options.label_prefix, observer);
}

}  // namespace

uint64_t translate_source(ByteReader& source, ByteWriter& assembly, std::FILE* progress,
                          const TranslateOptions& options) {
  if (!asks_for_marks(options) && !warnings_asked(options)) return run_translation(source, assembly, progress, nullptr, options.label_prefix);
  return run_watched(source, assembly, progress, options);
}

bool is_label_prefix(std::string_view text) {
  auto label_char = [](char c) { return is_alnum(static_cast<unsigned char>(c)) || c == '_'; };
  return !text.empty() && std::all_of(text.begin(), text.end(), label_char);
}

Translation translate(std::string_view source, const TranslateOptions& options) {
  MemoryReader reader(source);
  StringWriter writer;
  Translation run;
  TranslateOptions collecting = options;
  collecting.on_warning = [&run, &options](const Warning& warning) {
    run.warnings.push_back(warning);
    if (options.on_warning) options.on_warning(warning);
  };
  if (options.line_markers) {
    collecting.on_line_marker = [&run, &options](const LineMarker& marker) {
      run.line_markers.push_back(marker);
      if (options.on_line_marker) options.on_line_marker(marker);
    };
  }
  std::optional<OutlineRecorder> recorder;
  if (options.outline != nullptr) {
    *options.outline = Outline{};
    recorder.emplace(*options.outline, source.size());
  }
  try {
    run.lines = recorder ? run_watched(reader, writer, nullptr, collecting, &*recorder)
                         : translate_source(reader, writer, nullptr, collecting);
  } catch (const FatalError& error) {
    run.status = error.exit_status();
    run.error = error_text(error);
    run.error_number = error.number;
    run.error_line = error.line;
    run.error_message = error.message;
    run.error_words = error_words(error.kind);
  }
  run.assembly = std::move(writer.text);
  if (recorder) recorder->finish(run.assembly, run.status != 0);
  return run;
}

}  // namespace vask
