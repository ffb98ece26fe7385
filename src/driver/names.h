// The file names of one source argument: the source's, as specified and as
// typed, and the assembly file's.
#pragma once

#include <string>
#include <string_view>

namespace vask {

// The ASCII letter c in upper case; any other byte as it is.
inline char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

struct FileNames {
  std::string input;   // the directory part as typed, the file name upper-cased, ".V" added without "."
  std::string typed;   // the same, but the file name exactly as typed
  std::string output;  // the same directory, the upper-cased file name up to its first "." and ".ASM"
};

FileNames derive_file_names(std::string_view argument);

}  // namespace vask
