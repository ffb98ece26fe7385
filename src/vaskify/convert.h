// The conversion of a whole file: labels counted, instructions made
// statements, jumps made blocks, everything else kept, the notation written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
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
};

// Converts the lines of a file (without their line ends) into the
// notation; throws ConvertError.
std::string convert(const std::vector<std::string>& lines, const ConvertOptions& options, Stats& stats);

}  // namespace vaskify
