// The command line: options and file names, read by one table of options.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"

namespace vask {

// What the command line asks for.
struct Options {
  std::vector<std::string> sources;   // the file names, "-" for standard input
  std::optional<std::string> output;  // -o: the assembly file's name as given, "-" for standard output
  ErrorStyle error_style = ErrorStyle::plain;
  bool line_markers = false;   // --line-markers
  bool line_comments = false;  // --line-comments
  bool keep_comments = false;  // --keep-comments
  bool warnings = false;       // -W
  bool warnings_are_errors = false;  // -Werror
  std::string label_prefix;    // --label-prefix: letters, digits and "_"
  bool quiet = false;
  bool help = false;
  bool version = false;
  bool any_option = false;  // an option or "--" was given: not the plain VASK 1.04 command line
};

// Reads the arguments after the program's name; a wrong command line is a usage error.
Options parse_options(int argc, const char* const* argv);

// "usage: vask [OPTIONS] FILE...\n"
extern const char* const kUsageLine;

// The usage line and a line for every option, for -h.
std::string help_text();

}  // namespace vask
