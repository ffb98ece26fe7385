#include "vask/translate.h"

#include <optional>

#include "base/errors.h"
#include "source/lines.h"
#include "source/tokens.h"
#include "translate/dispatch.h"

namespace vask {
namespace {

// At the end of the source: error 6 at the line of the statement that opened
// the innermost block still open.
void fail_if_block_open(const BlockStack& blocks) {
  if (blocks.depth >= 0)
    fail_at_line(ErrorKind::block_not_closed, blocks.levels[static_cast<std::size_t>(blocks.depth)].line);
}

// Translates the whole source, with the marks and the warnings given (each
// may be null); returns the number of physical lines read.
uint64_t run_translation(ByteReader& source, ByteWriter& assembly, std::FILE* progress, SourceMarks* marks,
                         const WarningSink* warnings) {
  InputStream input(source);
  OutputStream output(assembly);
  LineReader lines(input, output, progress, marks, warnings);
  TokenReader tokens(lines);
  Translator translator(tokens);
  try {
    while (translator.translate_statement()) {
    }
    if (marks != nullptr) marks->write_last_comments(output);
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

// The marks the options ask for.
MarkOptions marks_asked(const TranslateOptions& options) {
  MarkOptions asked{options.line_markers, options.line_comments, options.keep_comments, options.source_name, {}};
  if (options.on_line_marker)
    asked.on_marker = [&told = options.on_line_marker](uint64_t offset, uint64_t line) { told({offset, line}); };
  return asked;
}

// True when the options ask for warnings; -Werror asks for them too.
bool warnings_asked(const TranslateOptions& options) { return options.warnings || options.warnings_are_errors; }

// The same for a run that marks lines or warns, with the marks and the sink
// of warnings that the options ask for.
[[gnu::noinline]] uint64_t run_marked_or_warned(ByteReader& source, ByteWriter& assembly, std::FILE* progress,
                                                const TranslateOptions& options) {
  std::optional<SourceMarks> marks;
  if (MarkOptions asked = marks_asked(options); asked.any()) marks.emplace(std::move(asked));
  WarningSink warnings{options.on_warning, options.warnings_are_errors};
  return run_translation(source, assembly, progress, marks ? &*marks : nullptr,
                         warnings_asked(options) ? &warnings : nullptr);
}

}  // namespace

uint64_t translate_source(ByteReader& source, ByteWriter& assembly, std::FILE* progress,
                          const TranslateOptions& options) {
  if (!marks_asked(options).any() && !warnings_asked(options))
    return run_translation(source, assembly, progress, nullptr, nullptr);
  return run_marked_or_warned(source, assembly, progress, options);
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
  try {
    run.lines = translate_source(reader, writer, nullptr, collecting);
  } catch (const FatalError& error) {
    run.status = error.exit_status();
    run.error = error_text(error);
    run.error_number = error.number;
    run.error_line = error.line;
    run.error_message = error.message;
    run.error_words = error_words(error.kind);
  }
  run.assembly = std::move(writer.text);
  return run;
}

}  // namespace vask
