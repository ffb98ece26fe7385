#include "vask/translate.h"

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

}  // namespace

uint64_t translate_source(ByteReader& source, ByteWriter& assembly, std::FILE* progress) {
  InputStream input(source);
  OutputStream output(assembly);
  LineReader lines(input, output, progress);
  TokenReader tokens(lines);
  Translator translator(tokens);
  try {
    while (translator.translate_statement()) {
    }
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

Translation translate(std::string_view source, const TranslateOptions& /*options*/) {
  MemoryReader reader(source);
  StringWriter writer;
  Translation run;
  try {
    run.lines = translate_source(reader, writer, nullptr);
  } catch (const FatalError& error) {
    run.status = error.exit_status();
    run.error = error_text(error);
    run.error_number = error.number;
    run.error_line = error.line;
    run.error_message = error.message;
  }
  run.assembly = std::move(writer.text);
  return run;
}

}  // namespace vask
