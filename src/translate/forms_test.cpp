/*
 * Checks the public form lists against the translator itself, by translating a statement built
 * from each instruction form, and spot-checks roles and the first condition.
 */
#include "vask/forms.h"

#include <gtest/gtest.h>

#include <string>

#include "vask/translate.h"

namespace vask {
namespace {

// Every form, its operands filled with names of their own, is translated
// into its line with the same names: the list says what the tables do.
TEST(Forms, EachFormWritesItsLine) {
  const std::vector<InstructionForm>& forms = instruction_forms();
  // Keeps the loop below from passing on an empty or badly shortened list.
  ASSERT_GT(forms.size(), 150u);
  for (const InstructionForm& form : forms) {
    std::string statement;
    int operand = 0;
    // Numbers the operands from the left: "A+A;" becomes "q0+q1;".
    for (char c : form.statement) statement += c == 'A' ? "q" + std::to_string(operand++) : std::string(1, c);
    std::string line = form.line;
    // A fill is the index of an operand. Each replacement uses up the leftmost "%s", so the fills
    // must stand in the order of the line's conversions.
    for (uint8_t fill : form.fills) line.replace(line.find("%s"), 2, "q" + std::to_string(fill));
    Translation run = translate("\t" + statement + "\n");
    EXPECT_EQ(run.assembly, line) << form.statement;
  }
}

TEST(Forms, RolesAndConditions) {
  bool mov_entry = false, add_step = false, cmp_end = false;
  for (const InstructionForm& form : instruction_forms()) {
    mov_entry |= form.statement == "A=A;" && form.line == "\tmov %s,%s\n" && form.role == FormRole::entry;
    add_step |= form.statement == "A+A;" && form.line == "\tadd %s,%s\n" && form.role == FormRole::step;
    cmp_end |= form.statement == "A-A?" && form.line == "\tcmp %s,%s\n" && form.role == FormRole::end;
  }
  EXPECT_TRUE(mov_entry && add_step && cmp_end);
  const std::vector<ConditionForm>& conditions = condition_forms();
  ASSERT_EQ(conditions.size(), 20u);
  // The list keeps the search order, so ">>=" leads: code 3 is "ae", and flipping its lowest bit
  // gives 2, "b".
  EXPECT_EQ(conditions.front().text, ">>=");
  EXPECT_EQ(conditions.front().suffix, "ae");
  EXPECT_EQ(conditions.front().inverted, "b");
}

}  // namespace
}  // namespace vask
