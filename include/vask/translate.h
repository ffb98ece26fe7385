// vask as a library: the operator notation for x86 code in, assembler source out.
// The command line, the tests, the fuzzer, the benchmarks and the web build
// all translate through these calls.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "vask/errors.h"
#include "vask/io.h"
#include "vask/options.h"

namespace vask {

// Translates a whole source from source into assembly, progress marks to
// progress (may be null); returns the number of physical lines read. Throws
// FatalError; what was written before stays written (and flushed).
uint64_t translate_source(ByteReader& source, ByteWriter& assembly, std::FILE* progress,
                          const TranslateOptions& options = {});

// The outcome of translating bytes in memory, as the command line would.
struct Translation {
  std::string assembly;  // the assembly file's bytes
  int status = 0;        // 0, or the error's exit status
  std::string error;     // the error text of standard error, "" without error
  uint64_t lines = 0;    // physical lines read (complete runs only)
  // The error that ended the run, if any: its number (0 to 10), the source
  // line it was found at (0 for the file errors), its message and its words.
  int error_number = 0;
  uint64_t error_line = 0;
  std::string error_message;
  std::string error_words;  // the message's words alone, without the line or file it names
  // The warnings, in the order seen, when options.warnings asked for them.
  std::vector<Warning> warnings;
  // The line markers, in the order of the assembly, when options.line_markers
  // asked for them.
  std::vector<LineMarker> line_markers;
};

// Translates bytes in memory; the warnings and the line markers are
// collected in the result (and passed to options.on_warning and
// options.on_line_marker too, if they are set).
Translation translate(std::string_view source, const TranslateOptions& options = {});

}  // namespace vask
