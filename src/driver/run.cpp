#include "driver/run.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "driver/console.h"
#include "driver/files.h"
#include "driver/names.h"
#include "driver/options.h"
#include "vask/translate.h"

#ifndef VASK_VERSION
#define VASK_VERSION "1.04"
#endif

namespace vask {
namespace {

// How every source of one command line is run.
struct RunSettings {
  Console console;
  ErrorForm errors;
  std::optional<std::string> output;  // -o
  // Names and file errors as the command line with one file name and no
  // option has always shown them: upper-cased, without a reason.
  bool plain_names;
  TranslateOptions translation;  // as the command line filled them
};

// True when an assembly file of the run goes to standard output.
bool writes_to_standard_output(const Options& options) {
  if (options.output) return *options.output == "-";
  for (const std::string& source : options.sources)
    if (source == "-") return true;
  return false;
}

// True for the command line of vask 1.04, one file name and no option,
// whose console stays as it always was.
bool is_plain_command_line(const Options& options) {
  return !options.any_option && options.sources.size() == 1 && options.sources[0] != "-";
}

// Where the console texts go and how errors are written, for the whole run.
RunSettings settings_of(const Options& options) {
  bool plain = is_plain_command_line(options);
  std::FILE* texts = writes_to_standard_output(options) ? stderr : stdout;
  RunSettings settings{{texts, stderr}, {}, options.output, plain, options.translation};
  if (options.quiet) settings.console = {nullptr, nullptr};
  settings.errors.style = options.error_style;
  settings.errors.reasons = !plain;
  return settings;
}

// Opens the source an argument names: "-" is standard input.
std::unique_ptr<SourceFile> open_source(const std::string& argument, const RunSettings& run) {
  if (argument == "-") return std::make_unique<SourceFile>();
  return std::make_unique<SourceFile>(derive_file_names(argument), !run.plain_names);
}

// The assembly file's name: -o as given, standard output for "-" without
// -o, or the name derived from the argument.
std::string assembly_name_of(const std::string& argument, const RunSettings& run) {
  if (run.output) return *run.output;
  if (argument == "-") return "-";
  return derive_file_names(argument).output;
}

// The options of the translation of one source, named as the errors name it;
// its warnings go to standard error as they come.
TranslateOptions translate_options(const std::string& source_name, const RunSettings& run) {
  TranslateOptions options = run.translation;
  options.source_name = source_name;
  options.on_warning = [&run](const Warning& warning) {
    std::fflush(stdout);
    std::fputs(warning_text(warning, run.errors).c_str(), stderr);
  };
  return options;
}

// Empties the assembly file on the way out of a failed run, whose error is
// the one to report.
void empty_quietly(AssemblyFile& assembly) {
  try {
    assembly.empty();
  } catch (const FatalError&) {
  }
}

// Translates one source into its assembly file; throws FatalError.
void translate_one(const std::string& argument, RunSettings& run) {
  std::unique_ptr<SourceFile> source = open_source(argument, run);
  run.errors.source = source->name();
  run.errors.new_line = run.console.progress != nullptr;
  std::string output = assembly_name_of(argument, run);
  // Never empty the source by opening it as its own assembly file, nor
  // read it back as it grows by writing it to standard output.
  if (output == "-" && source->is_standard_output()) fail_on_standard_output(ErrorKind::stdout_is_source);
  if (output != "-" && (output == source->name() || source->is_same_file(output)))
    fail_with_file(ErrorKind::output_is_source, output);
  std::unique_ptr<AssemblyFile> assembly =
      output == "-" ? std::make_unique<AssemblyFile>() : std::make_unique<AssemblyFile>(output);
  if (std::FILE* texts = run.console.texts)
    write_console(texts, "input:  " + source->name() + "\noutput: " + assembly->name() + "\n\n");
  uint64_t lines = 0;
  try {
    lines = translate_source(*source, *assembly, run.console.progress, translate_options(source->name(), run));
  } catch (const FatalError&) {
    // The file holds what was translated before the error, nothing of
    // before; but a source that could not be read at all leaves it as it was.
    if (source->was_read()) empty_quietly(*assembly);
    throw;
  }
  assembly->empty();
  assembly->close();
  if (std::FILE* texts = run.console.texts) write_console(texts, "\nprocessed " + std::to_string(lines) + " lines\n");
}

// A usage error when two sources of the run would write one assembly file,
// the one's translation lost under the other's.
void refuse_shared_assembly_files(const Options& options, const RunSettings& run) {
  std::vector<std::pair<FilePlace, const std::string*>> places;
  for (const std::string& source : options.sources) {
    std::string assembly = assembly_name_of(source, run);
    if (assembly == "-") continue;  // standard output takes one after the other
    FilePlace place(assembly);
    for (const auto& [other_place, other] : places)
      if (other_place == place)
        fail_usage("'" + *other + "' and '" + source + "' would both write " + assembly);
    places.emplace_back(std::move(place), &source);
  }
}

// A usage error when a source's name, which the line markers or comments
// write into the assembly, holds a control character: a newline in it
// would put a line of the name's own into the program.
void refuse_unmarkable_names(const Options& options) {
  if (!options.translation.line_markers && !options.translation.line_comments) return;
  std::string marks = options.translation.line_markers ? "--line-markers" : "--line-comments";
  for (const std::string& source : options.sources)
    if (has_control_character(source))
      fail_usage("the file name '" + source + "' holds a control character, which " + marks + " cannot write");
}

// Writes the error, in the form of the run, and gives the status it ends with.
int report(const FatalError& error, const RunSettings& run) {
  std::fflush(stdout);
  std::fputs(error_text(error, run.errors).c_str(), stderr);
  return error.exit_status();
}

// The run of a command line without a usage error.
int run_sources(const Options& options) {
  RunSettings run = settings_of(options);
  if (options.sources.empty() && !options.any_option) {
    write_console(stdout, banner_text(banner_glyphs_of_locale()) + "Syntax: VASK file[.V]\n");
    return 1;
  }
  if (options.sources.empty()) fail_usage("no file name given");
  if (options.output && options.sources.size() > 1)
    fail_usage("option '-o' names one assembly file, but " + std::to_string(options.sources.size()) +
               " files were given");
  refuse_shared_assembly_files(options, run);
  refuse_unmarkable_names(options);
  if (run.console.texts) write_console(run.console.texts, banner_text(banner_glyphs_of_locale()));
  try {
    for (const std::string& source : options.sources) {
      run.errors.source.clear();
      run.errors.new_line = false;
      translate_one(source, run);
    }
  } catch (const FatalError& error) {
    return report(error, run);
  }
  return 0;
}

}  // namespace

int run_command(int argc, const char* const* argv) {
  hold_closed_standard_descriptors();
  // A reader that went away is a write error to report, not a silent end.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    Options options = parse_options(argc, argv);
    if (options.help) {
      write_console(stdout, help_text());
      return 0;
    }
    if (options.version) {
      write_console(stdout, "vask " VASK_VERSION "\n");
      return 0;
    }
    return run_sources(options);
  } catch (const FatalError& error) {
    // A usage error, or a console that failed before any source was read.
    ErrorForm form;
    form.new_line = false;
    std::fputs(error_text(error, form).c_str(), stderr);
    if (error.kind == ErrorKind::usage) std::fputs(kUsageLine, stderr);
    return error.exit_status();
  }
}

}  // namespace vask
