// The warnings of the translation: statements that are translated as they
// stand, but rarely meant so, or into lines that no assembler takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "translate/dispatch.h"

namespace vask {

// The post-steps of a statement, for the warnings: its line and its first
// step line ("inc si"); no step when it had none.
struct Steps {
  uint64_t line = 0;
  std::string step;
};

// What a run that marks lines or warns keeps of its statements: what their
// tokens tell, where the current statement's lines start, and the post-steps
// of the statement before it and of itself.
struct WatchedRun {
  StatementWatch tokens;
  std::size_t statement_start = 0;
  Steps steps_before;
  Steps steps_now;
};

// Before a statement is translated, its auto-increments expanded (stepped:
// the statement has post-steps): notes its post-steps, and warns of them
// after a jump that leaves.
[[gnu::cold]] void note_steps(Translator& t, bool stepped);

// After a statement was translated, its lines written from start on: warns
// of the post-steps of the statement before, when this one tests the flags
// they change first thing.
[[gnu::cold]] void warn_of_flag_test(Translator& t, std::size_t start);

// Warns of an operand-first statement written through as an instruction
// although an operator of the notation follows its first operand.
[[gnu::cold]] void warn_of_raw_operator(Translator& t);

// Warns of the two-operand form of mul, idiv or div that a loop row wrote
// (the mnemonic, the destination and the source), which no assembler takes;
// one_operand_form is the operator of the form to write instead ("**").
[[gnu::cold]] void warn_of_two_operands(Translator& t, std::string_view mnemonic, std::string_view one_operand_form,
                          std::string_view destination, std::string_view source);

}  // namespace vask
