// The options of a translation: the one struct that the command line, the
// tools and the library's own stages read them from.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "vask/errors.h"

namespace vask {

struct Outline;  // vask/outline.h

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
  // What every label the translation makes starts with after its "?"
  // ("?printTop0001" for "print"): letters, digits and "_" only (see
  // is_label_prefix); empty for the labels as they are ("?Top0001").
  std::string label_prefix;
  // Filled by translate (not translate_source) with where the statements,
  // labels, blocks and pieces of the source stand; null: nothing gathered.
  Outline* outline = nullptr;
};

// True for a text that --label-prefix takes: letters, digits and "_".
bool is_label_prefix(std::string_view text);

}  // namespace vask
