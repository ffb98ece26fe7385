// The command line: options and file names, read by one table of options.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vask/errors.h"
#include "vask/options.h"

namespace vask {

// What the command line asks for.
struct Options {
  std::vector<std::string> sources;   // the file names, "-" for standard input
  std::optional<std::string> output;  // -o: the assembly file's name as given, "-" for standard output
  ErrorStyle error_style = ErrorStyle::plain;
  // What changes the translation (--line-markers, --line-comments,
  // --keep-comments, -W, -Werror, --label-prefix), for the library as it is.
  TranslateOptions translation;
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
