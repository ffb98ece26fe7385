// The run: banner, file names, the translation loop and the summary.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "driver/streams.h"

namespace vask {

// The names shown and used for one source argument.
struct FileNames {
  std::string input;   // the directory part as typed, the file name upper-cased, ".V" added without "."
  std::string output;  // the same directory, the file name up to its first "." and ".ASM"
};

FileNames derive_file_names(std::string_view argument);

// Translates the whole source into assembly, progress marks to progress
// (may be null); returns the number of physical lines read. Throws
// FatalError; what was written before stays written (and flushed).
uint64_t translate_source(ByteReader& source, ByteWriter& assembly, std::FILE* progress);

// The outcome of translating bytes in memory, as the binary would.
struct MemoryRun {
  std::string assembly;  // the assembly file's bytes
  int status = 0;        // 0, or the error's exit status
  std::string error;     // the error text of standard error, "" without error
  uint64_t lines = 0;    // physical lines read (complete runs only)
};

MemoryRun translate_memory(std::string_view source);

// The whole command line run: returns the process status.
int run_command(int argc, char** argv);

}  // namespace vask
