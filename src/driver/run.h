// The run: banner, file names, the translation loop and the summary.
#pragma once

#include <string>
#include <string_view>

namespace vask {

// The names shown and used for one source argument.
struct FileNames {
  std::string input;   // the directory part as typed, the file name upper-cased, ".V" added without "."
  std::string output;  // the same directory, the file name up to its first "." and ".ASM"
};

FileNames derive_file_names(std::string_view argument);

// The whole command line run: returns the process status.
int run_command(int argc, char** argv);

}  // namespace vask
