// For tests: runs a stage of the library until it is done or an error ends
// it, and gives the error as the tests look at it.
#pragma once

#include <string>

#include "base/errors.h"

namespace vask {

// The error that ended a run: its number and message; number -1 when none did.
struct Caught {
  int number = -1;
  std::string message;
};

// Calls step until it returns false or throws a FatalError.
template <class Step>
Caught run_catching(Step&& step) {
  try {
    while (step()) {
    }
  } catch (const FatalError& error) {
    return {error.number, error.message};
  }
  return {};
}

}  // namespace vask
