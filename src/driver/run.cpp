#include "driver/run.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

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

// Translates one source into its assembly file; throws FatalError.
void translate_one(const std::string& argument, RunSettings& run) {
  std::unique_ptr<SourceFile> source = open_source(argument, run);
  run.errors.source = source->name();
  run.errors.new_line = run.console.progress != nullptr;
  std::string output = assembly_name_of(argument, run);
  // Never empty the source by opening it as its own assembly file.
  if (output != "-" && (output == source->name() || source->is_same_file(output)))
    fail_with_file(ErrorKind::output_is_source, output);
  std::unique_ptr<AssemblyFile> assembly =
      output == "-" ? std::make_unique<AssemblyFile>() : std::make_unique<AssemblyFile>(output);
  if (std::FILE* texts = run.console.texts) {
    std::fprintf(texts, "input:  %s\noutput: %s\n\n", source->name().c_str(), assembly->name().c_str());
    std::fflush(texts);
  }
  uint64_t lines = translate_source(*source, *assembly, run.console.progress,
                                    translate_options(source->name(), run));
  assembly->close();
  if (std::FILE* texts = run.console.texts)
    std::fprintf(texts, "\nprocessed %llu lines\n", static_cast<unsigned long long>(lines));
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
    write_banner(stdout, banner_glyphs_of_locale());
    std::fputs("Syntax: VASK file[.V]\n", stdout);
    return 1;
  }
  if (options.sources.empty()) fail_usage("no file name given");
  if (options.output && options.sources.size() > 1)
    fail_usage("option '-o' names one assembly file, but " + std::to_string(options.sources.size()) +
               " files were given");
  if (run.console.texts) write_banner(run.console.texts, banner_glyphs_of_locale());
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
  try {
    Options options = parse_options(argc, argv);
    if (options.help) {
      std::fputs(help_text().c_str(), stdout);
      return 0;
    }
    if (options.version) {
      std::fputs("vask " VASK_VERSION "\n", stdout);
      return 0;
    }
    return run_sources(options);
  } catch (const FatalError& usage) {
    std::fputs(error_text(usage).c_str(), stderr);
    std::fputs(kUsageLine, stderr);
    return usage.exit_status();
  }
}

}  // namespace vask
