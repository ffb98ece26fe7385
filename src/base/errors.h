// Raising the errors and passing on the warnings, inside the library. Their
// types and texts are the library's face: vask/errors.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "vask/errors.h"

namespace vask {

// Ends the run with an error in the source, found at the given line.
[[noreturn]] void fail_at_line(ErrorKind kind, uint64_t line);

// Ends the run with a file error about the named file; the reason is the
// text of the system's error number (0: none).
[[noreturn]] void fail_with_file(ErrorKind kind, const std::string& name, int system_error = 0);

// Ends the run with a wrong command line: "unknown option '-k'" and the like.
[[noreturn]] void fail_usage(const std::string& message);

// Where the warnings of a translation go: each to the handler as it is seen;
// or, when they end the run, the first as the error that ends it.
struct WarningSink {
  std::function<void(const Warning&)> handler;
  bool ends_run = false;

  void warn(uint64_t line, std::string message) const;
};

}  // namespace vask
