// vask as a library: the operator notation for x86 code in, assembler source out.
// The command line, the tests, the fuzzer, the benchmarks and the web build
// all translate through these calls.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "base/streams.h"

namespace vask {

// A "%line" marker in the assembly file: where its first byte stands and the
// source line it names. A reader that takes the markers out again knows them
// by where they stand, so that a line of the source's own that reads like a
// marker stays in.
struct LineMarker {
  uint64_t offset = 0;
  uint64_t line = 0;
};

// What a translation writes besides the translated statements, and what it
// reports besides its errors. Without any of them nothing changes.
struct TranslateOptions {
  // Before the lines of each statement, and of column-one text and raw lines
  // that start a line, a NASM "%line N+0 NAME" for the source line they began
  // on; a marker that would repeat the one before it is left out.
  bool line_markers = false;
  // The same places marked by "; NAME:N" comments.
  bool line_comments = false;
  // Each comment of the source as a line "; TEXT", after the lines of the
  // statements that end on its line.
  bool keep_comments = false;
  std::string source_name;  // NAME in the markers and line comments
  // Each line marker, as it is written.
  std::function<void(const LineMarker&)> on_line_marker;
  // Warnings about the traps of the notation: each goes to on_warning as it
  // is seen; with warnings_are_errors the first ends the run instead, as
  // the error ErrorKind::warning (status 11).
  bool warnings = false;
  bool warnings_are_errors = false;
  std::function<void(const Warning&)> on_warning;
};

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
