// The watch: what a run that marks lines or warns keeps of its statements.
#pragma once

#include <cstdint>
#include <string>

#include "source/tokens.h"

namespace vask {

// The post-steps of a statement, for the warnings: its line and its first
// step line ("inc si"); no step when it had none.
struct Steps {
  uint64_t line = 0;
  std::string step;
};

// What a run that marks lines or warns keeps of its statements: what the
// token reader sees of them, and the post-steps of the last one.
struct WatchedRun {
  StatementWatch tokens;
  Steps steps_before;
};

}  // namespace vask
