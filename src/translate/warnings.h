// The warnings of the translation: statements that are translated as they
// stand, but rarely meant so, or into lines that no assembler takes.
#pragma once

#include <cstddef>
#include <string_view>

namespace vask {

class Translator;

// Once a statement is written, its lines from start on: warns of the
// post-steps of the statement before, when this one tests the flags they
// change first thing, and of this one's post-steps after a jump that leaves.
[[gnu::cold]] void warn_of_step_traps(Translator& t, std::size_t start);

// Warns of an exchange tested at once ("ax==bx?": xchg, then test), which is
// rarely meant for the comparison "ax-bx?".
[[gnu::cold]] void warn_of_exchange_test(Translator& t);

// Once a statement is written, its lines from start on: warns of each of its
// auto-increment steps that steps no register ("inc 2" of "[bx+2+]").
[[gnu::cold]] void warn_of_step_names(Translator& t, std::size_t start);

// Warns of an operand-first statement written through as an instruction
// although an operator of the notation follows its first operand.
[[gnu::cold]] void warn_of_raw_operator(Translator& t);

// Warns of the two-operand form of mul, idiv or div that a loop row wrote
// (the mnemonic, the destination and the source), which no assembler takes;
// one_operand_form is the operator of the form to write instead ("**").
[[gnu::cold]] void warn_of_two_operands(Translator& t, std::string_view mnemonic, std::string_view one_operand_form,
                          std::string_view destination, std::string_view source);

}  // namespace vask
