// The run: the command line read, each source translated to its assembly
// file, the console texts and the first error.
#pragma once

namespace vask {

// The whole command line run: returns the process status.
int run_command(int argc, const char* const* argv);

}  // namespace vask
