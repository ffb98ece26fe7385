// The conversion of a whole file: labels counted, instructions made
// statements, jumps made blocks, everything else kept, the notation written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vaskify/asm_line.h"
#include "vaskify/statements.h"

namespace vaskify {

// What --stats reports.
struct Stats {
  uint64_t lines = 0;
  uint64_t instructions = 0;       // instruction lines
  uint64_t statements = 0;         // of them, written as statements of the notation
  uint64_t conditional_jumps = 0;  // jcc, loop, loopz, loopnz, jcxz
  uint64_t blocks = 0;             // of them, absorbed into blocks
  uint64_t plain = 0;              // lines kept as plain assembly
};

// A line that the notation cannot hold, or an input that cannot be read.
struct ConvertError {
  uint64_t line;
  std::string message;
};

// Why a jump stayed a jump, for -W.
struct JumpNote {
  uint64_t line;
  std::string message;
};

struct ConvertOptions {
  std::function<void(const JumpNote&)> on_note;  // null: no notes
  // The folder that %include names are read from; the names of the files
  // it includes are counted as uses of this file's labels.
  std::string include_folder = ".";
  // Further files whose names count as uses: the files that include this one.
  std::vector<std::string> also_used_by;
};

// Where the lines of a file come from, each without its line end: read
// twice, once for the labels and once to convert.
class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual bool next(std::string& line) = 0;  // false at the end
  virtual void rewind() = 0;
};

// Converts the lines of source into the notation, handing it to write a
// piece at a time: what a block needs is held, not the file. Throws
// ConvertError, after writing what came before the line.
void convert(LineSource& source, const std::function<void(std::string_view)>& write, const ConvertOptions& options,
             Stats& stats);

// The same over lines in memory, the notation returned.
std::string convert(const std::vector<std::string>& lines, const ConvertOptions& options, Stats& stats);

}  // namespace vaskify
