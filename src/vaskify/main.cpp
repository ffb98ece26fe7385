// vaskify: NASM-syntax assembly into the notation of vask.
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <unistd.h>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "vaskify/convert.h"

namespace {

constexpr const char* kUsage =
    "usage: vaskify [OPTIONS] FILE\n"
    "Converts NASM-syntax assembly in FILE (- for standard input) into the\n"
    "notation of vask, on standard output. Every statement is one that vask\n"
    "translates back into exactly the instructions it stands for.\n"
    "\n"
    "Options:\n"
    "  -o FILE      write the notation to FILE\n"
    "  --with FILE  count the labels FILE uses too (a file that includes this one)\n"
    "  --stats      report lines, instructions, statements, jumps and blocks\n"
    "  -W           tell why each conditional jump stayed a jump\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n";

struct Arguments {
  std::string input;
  std::string output;
  bool stats = false;
  bool notes = false;
  std::vector<std::string> with;
};

// Reads the arguments; false (after a message) when they are wrong.
bool read_arguments(int argc, char** argv, Arguments& args, int& status) {
  // False also ends the run after --help and --version, with status 0, so the caller has to pass
  // status on and not take false for a failure.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      status = 0;
      return false;
    }
    if (arg == "--version") {
      std::printf("vaskify %s\n", VASK_VERSION);
      status = 0;
      return false;
    }
    if (arg == "--stats") args.stats = true;
    else if (arg == "-W") args.notes = true;
    else if (arg == "-o" && i + 1 < argc) args.output = argv[++i];
    else if (arg == "--with" && i + 1 < argc) args.with.push_back(argv[++i]);
    else if ((arg.size() > 1 && arg[0] == '-') || !args.input.empty()) {
      // An option without its FILE, an unknown option and a second input all end up here. A lone -
      // is one character long, so it passes as the input name.
      std::fprintf(stderr, "vaskify: error: %s\n%s", (arg == "-o" || arg == "--with" ? arg + " needs a FILE" : "unexpected argument " + arg).c_str(),
                   "Try 'vaskify -h'.\n");
      status = 1;
      return false;
    } else args.input = arg;
  }
  if (args.input.empty()) {
    std::fputs(kUsage, stderr);
    status = 1;
    return false;
  }
  return true;
}

// The lines of a file read again for the second pass; standard input is
// first copied to a temporary file, so that it can be read twice too.
class StreamSource : public vaskify::LineSource {
 public:
  // Keeps a reference, so the stream must outlive the source.
  explicit StreamSource(std::istream& in) : in_(in) {}
  bool next(std::string& line) override { return static_cast<bool>(std::getline(in_, line)); }
  void rewind() override {
    // The first pass ends with the fail bit set, and seekg does not move a failed stream, so clear
    // has to come first.
    in_.clear();
    in_.seekg(0);
  }

 private:
  std::istream& in_;
};

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  int status = 0;
  if (!read_arguments(argc, argv, args, status)) return status;
  std::string name = args.input;
  std::fstream file;
  std::string spool;
  if (args.input == "-") {
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder != nullptr && *folder != 0 ? folder : "/tmp") + "/vaskify.XXXXXX";
    // mkstemp writes the chosen name over the X's, so it needs a writable buffer with a closing
    // zero.
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back(0);
    int fd = mkstemp(path.data());
    if (fd < 0) {
      std::fprintf(stderr, "-:0: error: cannot keep standard input in a temporary file\n");
      return 2;
    }
    close(fd);
    spool = path.data();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes it
    // before the file is opened for reading. Binary mode keeps the bytes as they came.
    std::ofstream(spool, std::ios::binary) << std::cin.rdbuf();
    file.open(spool, std::ios::in | std::ios::binary);
    // The name can go while the stream is open: on POSIX the data lives until the last handle
    // closes, so the error returns below leave no file behind.
    std::remove(spool.c_str());  // gone with the stream
  } else {
    file.open(args.input, std::ios::in | std::ios::binary);
  }
  if (!file) {
    std::fprintf(stderr, "%s:0: error: cannot open the file\n", name.c_str());
    return 2;
  }
  std::ofstream out_file;
  std::FILE* out = stdout;
  // From here on a null out means the named file, and otherwise the text goes to standard output,
  // which -o - also selects. Opening empties an existing file even if the conversion fails later.
  if (!args.output.empty() && args.output != "-") {
    out_file.open(args.output, std::ios::binary);
    if (!out_file) {
      std::fprintf(stderr, "%s:0: error: cannot write the file\n", args.output.c_str());
      return 2;
    }
    out = nullptr;
  }
  auto write = [&](std::string_view text) {
    if (out != nullptr) std::fwrite(text.data(), 1, text.size(), out);
    else out_file.write(text.data(), static_cast<std::streamsize>(text.size()));
  };
  vaskify::Stats stats;
  vaskify::ConvertOptions options;
  std::size_t slash = args.input.rfind('/');
  // src/a.asm gives src, while a.asm and standard input give the current folder.
  options.include_folder = args.input == "-" || slash == std::string::npos ? "." : args.input.substr(0, slash);
  options.also_used_by = args.with;
  if (args.notes)
    options.on_note = [&name](const vaskify::JumpNote& note) {
      std::fprintf(stderr, "%s:%llu: warning: %s\n", name.c_str(), static_cast<unsigned long long>(note.line),
                   note.message.c_str());
    };
  StreamSource source(file);
  // Text is written as the conversion goes, so an error leaves what came before the line in place.
  // Status 3 tells this case from the 2 of files that cannot be opened or written.
  try {
    vaskify::convert(source, write, options, stats);
  } catch (const vaskify::ConvertError& error) {
    std::fprintf(stderr, "%s:%llu: error: %s\n", name.c_str(), static_cast<unsigned long long>(error.line),
                 error.message.c_str());
    return 3;
  }
  // A failed write leaves its mark on the stream, so this one test after the flush also catches
  // errors from earlier writes.
  if (out == nullptr && !out_file.flush()) {
    std::fprintf(stderr, "%s:0: error: cannot write the file\n", args.output.c_str());
    return 2;
  }
  // The counts go to standard error, so they do not mix with a notation sent to standard output.
  if (args.stats)
    std::fprintf(stderr,
                 "%s: %llu lines, %llu instructions, %llu as statements, %llu conditional jumps, %llu in blocks, "
                 "%llu lines plain\n",
                 name.c_str(), static_cast<unsigned long long>(stats.lines),
                 static_cast<unsigned long long>(stats.instructions), static_cast<unsigned long long>(stats.statements),
                 static_cast<unsigned long long>(stats.conditional_jumps), static_cast<unsigned long long>(stats.blocks),
                 static_cast<unsigned long long>(stats.plain));
  return 0;
}
