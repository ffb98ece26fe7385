// The second fuzz target: the command line's file handling. Each input is
// a small command line (several sources, -o, standard input and output)
// run through the real driver in a scratch folder, and a model of what it
// must do: which files it writes with what, what standard output receives,
// the status it ends with, and that it changes nothing else.
//
// An input is a byte of switches, a byte naming each source, then the
// contents of A.V, A.SRC, B.V, sub/C.V and standard input, apart by 0xFF.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/run.h"
#include "vask/translate.h"

namespace {

namespace fs = std::filesystem;

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "vask_fuzz_files: %s\n", what);
  std::abort();
}

// A source argument, the file it reads and the assembly file it writes
// without -o, both as one name of each file; "" for standard input.
struct SourceName {
  const char* argument;
  const char* input;
  const char* output;
};

constexpr SourceName kNames[] = {
    {"a", "A.V", "A.ASM"},           {"a.v", "A.V", "A.ASM"},       {"A.V", "A.V", "A.ASM"},
    {"a.src", "A.SRC", "A.ASM"},     {"b", "B.V", "B.ASM"},         {"./b.v", "B.V", "B.ASM"},
    {"sub/c", "sub/C.V", "sub/C.ASM"}, {"sub/../b", "B.V", "B.ASM"}, {"-", "", ""},
    {"a.asm", "A.ASM", "A.ASM"},     {"missing", "MISSING.V", "MISSING.ASM"}, {"d", "D.V", "D.ASM"},
};

// What -o names: nothing, standard output, a new file, or a source of the folder.
constexpr const char* kOutputs[] = {nullptr, "-", "out.asm", "A.V"};

struct Case {
  std::vector<const SourceName*> sources;
  const char* output = nullptr;
  bool gnu = false, warnings = false;
  bool stdin_is_a = false;   // standard input reads A.V, else a file outside the folder
  bool stdout_is_a = false;  // standard output appends to A.V, else to a file outside
  std::map<std::string, std::string> files;  // the folder's files at the start
  std::string input;                          // standard input, when not A.V
};

Case case_of(std::string_view data) {
  Case run;
  unsigned char switches = data.empty() ? 0 : static_cast<unsigned char>(data[0]);
  data.remove_prefix(data.empty() ? 0 : 1);
  std::size_t count = 1 + switches % 3;
  run.output = kOutputs[(switches >> 2) & 3];
  run.gnu = switches & 0x10;
  run.warnings = switches & 0x20;
  run.stdin_is_a = switches & 0x40;
  run.stdout_is_a = switches & 0x80;
  for (std::size_t i = 0; i < count; ++i) {
    unsigned char name = data.empty() ? 0 : static_cast<unsigned char>(data[0]);
    data.remove_prefix(data.empty() ? 0 : 1);
    run.sources.push_back(&kNames[name % std::size(kNames)]);
  }
  std::string* contents[] = {&run.files["A.V"], &run.files["A.SRC"], &run.files["B.V"], &run.files["sub/C.V"],
                             &run.input};
  for (std::string* content : contents) {
    std::size_t end = data.find('\xff');
    *content = std::string(data.substr(0, end));
    data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
  }
  return run;
}

// What the run must leave: its status, the folder's files, standard output.
struct Outcome {
  int status = 0;
  std::map<std::string, std::string> files;
  std::string output;  // what standard output received, when it is not A.V
};

// The assembly file a source writes: -o's, the source's own, "-" for standard output.
std::string assembly_of(const Case& run, const SourceName& source) {
  if (run.output) return fs::path(run.output).lexically_normal().string();
  return *source.argument == '-' ? "-" : source.output;
}

// The model of the run.
Outcome expected_outcome(const Case& run) {
  Outcome done{0, run.files, ""};
  if (run.output && run.sources.size() > 1) return {1, run.files, ""};
  std::vector<std::string> assemblies;
  for (const SourceName* source : run.sources) {
    std::string assembly = assembly_of(run, *source);
    for (const std::string& other : assemblies)
      if (assembly != "-" && other == assembly) return {1, run.files, ""};
    assemblies.push_back(assembly);
  }
  bool input_read = false;
  for (const SourceName* source : run.sources) {
    bool from_stdin = *source->argument == '-';
    std::string file = from_stdin ? (run.stdin_is_a ? "A.V" : "<stdin>") : source->input;
    if (!from_stdin && !done.files.contains(file)) return {1, done.files, done.output};  // missing, or D.V
    std::string text = from_stdin ? (input_read ? "" : run.stdin_is_a ? done.files["A.V"] : run.input)
                                  : done.files[file];
    input_read = input_read || from_stdin;
    std::string assembly = assembly_of(run, *source);
    if (assembly == "-" ? run.stdout_is_a && file == "A.V" : assembly == file) {
      done.status = 1;  // the source itself
      return done;
    }
    vask::Translation translated = vask::translate(text);
    if (assembly != "-")
      done.files[assembly] = translated.assembly;
    else if (run.stdout_is_a)
      done.files["A.V"] += translated.assembly;
    else
      done.output += translated.assembly;
    if (translated.status != 0) {
      done.status = translated.status;
      return done;
    }
  }
  return done;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The scratch folder of this process: the run's folder below it, and the
// files of standard input, output and error beside that.
const fs::path& scratch() {
  static const fs::path path = [] {
    std::string pattern = (fs::temp_directory_path() / "vask-fuzz-files-XXXXXX").string();
    require(mkdtemp(pattern.data()) != nullptr, "no scratch folder");
    std::atexit([] { fs::remove_all(scratch()); });
    return fs::path(pattern);
  }();
  return path;
}

// Runs the command line of the case in its folder, standard input, output
// and error on the case's files; gives the status.
int run_case(const Case& run, const fs::path& folder) {
  std::vector<std::string> words = {"vask", "-q"};
  if (run.gnu) words.insert(words.end(), {"-X", "gnu"});
  if (run.warnings) words.push_back("-W");
  if (run.output) words.insert(words.end(), {"-o", run.output});
  for (const SourceName* source : run.sources) words.push_back(source->argument);
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  argv.push_back(nullptr);

  int in = ::open((run.stdin_is_a ? folder / "A.V" : scratch() / "stdin").c_str(), O_RDONLY);
  int out = run.stdout_is_a ? ::open((folder / "A.V").c_str(), O_WRONLY | O_APPEND)
                            : ::open((scratch() / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  int err = ::open((scratch() / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  int cwd = ::open(".", O_RDONLY | O_DIRECTORY);
  require(in >= 0 && out >= 0 && err >= 0 && cwd >= 0, "the case's files cannot be opened");
  int saved[3] = {dup(0), dup(1), dup(2)};
  std::fflush(nullptr);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  require(chdir(folder.c_str()) == 0, "no run folder");
  int status = vask::run_command(static_cast<int>(words.size()), argv.data());
  std::fflush(nullptr);
  require(fchdir(cwd) == 0, "the first folder is gone");
  for (int fd = 0; fd < 3; ++fd) {
    dup2(saved[fd], fd);
    ::close(saved[fd]);
  }
  for (int fd : {in, out, err, cwd}) ::close(fd);
  return status;
}

// The regular files below folder, by their names in it.
std::map<std::string, std::string> files_below(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().lexically_relative(folder).string()] = read_file(entry.path());
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Case run = case_of(std::string_view(reinterpret_cast<const char*>(data), size));
  fs::path folder = scratch() / "run";
  fs::remove_all(folder);
  fs::create_directories(folder / "sub");
  fs::create_directory(folder / "D.V");
  for (const auto& [name, content] : run.files) write_file(folder / name, content);
  write_file(scratch() / "stdin", run.input);

  Outcome expected = expected_outcome(run);
  int status = run_case(run, folder);
  require(status == expected.status, "the run ends with another status than the model's");
  require(files_below(folder) == expected.files, "the run leaves other files than the model's");
  if (!run.stdout_is_a)
    require(read_file(scratch() / "stdout") == expected.output, "standard output differs from the model's");
  return 0;
}
