#include "driver/options.h"

#include <algorithm>
#include <string_view>

#include "base/errors.h"
#include "vask/options.h"

namespace vask {
namespace {

// One option: its names, the name of its argument ("" for none), what it
// does to the options and its line of help.
struct OptionRow {
  std::string_view short_name;  // "-q", or "" for a long name only
  std::string_view long_name;   // "--quiet", or "" for a short name only
  std::string_view argument;    // "FILE", or "" when it takes none
  void (*apply)(Options& options, const std::string& argument);
  std::string_view help;
};

// Runs while -X is being applied, so a bad name stops the parsing there. The match is exact: "GNU"
// is an error.
ErrorStyle error_style_named(const std::string& name) {
  if (name == "gnu") return ErrorStyle::gnu;
  if (name == "vc") return ErrorStyle::vc;
  fail_usage("unknown error format '" + name + "' for -X (gnu or vc)");
}

// The text of --label-prefix; a usage error unless it may stand in a label.
std::string label_prefix_of(const std::string& text) {
  if (!is_label_prefix(text))
    fail_usage("label prefix '" + text + "' for --label-prefix is not made of letters, digits and '_'");
  return text;
}

constexpr OptionRow kOptions[] = {
    {"-o", "--output", "FILE",
     [](Options& o, const std::string& file) {
       if (o.output) fail_usage("option '-o' given twice");
       o.output = file;
     },
     "write the assembly to FILE (- for standard output)"},
    {"-q", "--quiet", "", [](Options& o, const std::string&) { o.quiet = true; },
     "write nothing but errors to the console"},
    {"-X", "", "FORMAT",
     [](Options& o, const std::string& format) { o.error_style = error_style_named(format); },
     "errors as FILE:LINE: (gnu) or FILE(LINE) : (vc)"},
    {"", "--line-markers", "", [](Options& o, const std::string&) { o.translation.line_markers = true; },
     "mark each statement's lines with a NASM %line for its source line"},
    {"", "--line-comments", "", [](Options& o, const std::string&) { o.translation.line_comments = true; },
     "mark them with a comment ; FILE:LINE instead (for MASM)"},
    {"", "--keep-comments", "", [](Options& o, const std::string&) { o.translation.keep_comments = true; },
     "copy the source's comments into the assembly as ; TEXT"},
    {"-W", "", "", [](Options& o, const std::string&) { o.translation.warnings = true; },
     "warn of the traps of the notation that vask can see"},
    {"-Werror", "", "", [](Options& o, const std::string&) { o.translation.warnings_are_errors = true; },
     "end the run at the first warning, with status 11"},
    {"", "--label-prefix", "TEXT",
     [](Options& o, const std::string& text) { o.translation.label_prefix = label_prefix_of(text); },
     "start every label vask makes with ?TEXT (?TEXTTop0001)"},
    {"-h", "--help", "", [](Options& o, const std::string&) { o.help = true; },
     "show this help and exit"},
    {"", "--version", "", [](Options& o, const std::string&) { o.version = true; },
     "show the version and exit"},
};

// The row of an argument that starts with "-" and the argument given with
// it ("-oFILE", "--output=FILE"), if any; a usage error for none.
const OptionRow& find_option(std::string_view argument, std::optional<std::string>& attached) {
  // Single-dash names of more than two characters are matched whole first: the split below would
  // take "-Werror" for "-W" with the argument "error" and refuse it.
  for (const OptionRow& row : kOptions)
    if (row.short_name.size() > 2 && argument == row.short_name) return row;  // "-Werror"
  bool is_long = argument.starts_with("--");
  std::string_view name = argument;
  // The first "=" splits: "--output=a=b" gives "--output" and "a=b". "--output=" attaches an empty
  // argument, which still counts as given.
  if (is_long && argument.find('=') != std::string_view::npos) {
    name = argument.substr(0, argument.find('='));
    attached = std::string(argument.substr(name.size() + 1));
  } else if (!is_long && argument.size() > 2) {
    // What follows the two characters is the argument as it stands, so "-o=x" attaches "=x". Short
    // options cannot be joined: "-qh" is "-q" with the argument "h", which the loop below refuses.
    name = argument.substr(0, 2);
    attached = std::string(argument.substr(2));
  }
  for (const OptionRow& row : kOptions) {
    if (name != (is_long ? row.long_name : row.short_name)) continue;
    if (attached && row.argument.empty()) break;
    return row;
  }
  fail_usage("unknown option '" + std::string(argument) + "'");
}

}  // namespace

const char* const kUsageLine = "usage: vask [OPTIONS] FILE...\n";

Options parse_options(int argc, const char* const* argv) {
  Options options;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (options_ended || argument == "-" || !argument.starts_with("-")) {
      options.sources.emplace_back(argument);
      continue;
    }
    options.any_option = true;
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    std::optional<std::string> value;
    const OptionRow& row = find_option(argument, value);
    // The next argument is taken whatever it looks like: "-o -q" names the file "-q". An attached
    // argument, even an empty one, leaves the next one alone.
    if (!row.argument.empty() && !value) {
      if (i + 1 == argc) fail_usage("option '" + std::string(argument) + "' needs an argument");
      value = argv[++i];
    }
    row.apply(options, value.value_or(""));
  }
  return options;
}

// The names of an option as help shows them: "  -o, --output FILE".
std::string names_of(const OptionRow& row) {
  std::string names = "  ";
  names += row.short_name;
  if (!row.short_name.empty() && !row.long_name.empty()) names += ", ";
  names += row.long_name;
  if (!row.argument.empty()) names += " " + std::string(row.argument);
  return names;
}

std::string help_text() {
  std::string text = kUsageLine;
  text += "Translates the operator notation for x86 code in each FILE (- for standard\n"
          "input) into an assembler source file: prog.v gives PROG.ASM.\n\nOptions:\n";
  // The lines of help stand in one column, two blanks after the longest names.
  std::size_t column = 0;
  for (const OptionRow& row : kOptions) column = std::max(column, names_of(row).size() + 2);
  auto line = [column](std::string names, std::string_view help) {
    names.resize(column, ' ');
    return names + std::string(help) + "\n";
  };
  for (const OptionRow& row : kOptions) text += line(names_of(row), row.help);
  text += line("  --", "end the options: every further argument is a FILE");
  return text;
}

}  // namespace vask
