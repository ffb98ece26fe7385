// Instructions into statements of the notation, each proven by the library:
// a statement is chosen only when vask translates it into exactly the
// instructions it stands for.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vaskify/asm_line.h"
#include "vask/forms.h"

namespace vaskify {

// What vask writes for a piece of source: its lines, or none when it fails.
struct Written {
  bool ok = false;
  std::vector<std::string> lines;  // without their line ends
};

class StatementMaker {
 public:
  StatementMaker();

  // The statement that writes exactly this instruction; "" when none does.
  std::string statement_for(const Instruction& instruction);
  // One statement for a run of instructions ("ax=bx+cx;", "=ax=bx;"); ""
  // when no statement writes exactly the run.
  std::string statement_for_run(const std::vector<const Instruction*>& run);

  // What vask writes for source, remembered for the next time.
  const Written& translated(const std::string& source);
  // Whether vask writes exactly these instructions for the statement.
  bool writes_exactly(const std::string& statement, const std::vector<const Instruction*>& expected);

 private:
  // A form with its line read as an instruction whose operands hold "%s".
  struct Form {
    Instruction line;
    const vask::InstructionForm* form;
  };
  // The operands of the statement for the instruction by this form; empty
  // when the form does not fit.
  bool fill_operands(const Form& form, const Instruction& instruction, std::vector<std::string>& operands) const;
  std::string statement_by(const Form& form, const Instruction& instruction, std::vector<std::string>* tails);
  std::string chain_statement(const std::vector<const Instruction*>& run, bool parenthesized);

  std::unordered_multimap<std::string, Form> forms_;  // by the line's words
  std::vector<Form> named_by_operand_;                // those whose mnemonic holds a value
  std::unordered_map<std::string, Written> cache_;
};

// The condition operator whose jump has this suffix ("nz"), written as is
// or inverted; "" for none.
std::string condition_for(std::string_view suffix, bool inverted);

// The statement made of a form's statement, its "A"s filled in order.
std::string fill_statement(std::string_view pattern, const std::vector<std::string>& operands);

// The spellings of an operand to try: as it is, then in parentheses.
std::vector<std::string> spellings(const std::string& operand);

}  // namespace vaskify
