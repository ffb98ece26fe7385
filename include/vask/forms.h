// The statement forms of the notation seen from the other side: for each
// form that writes one instruction line, the statement and the line, as the
// translator's own tables hold them. The converter from assembly (vaskify)
// reads them here, so that the two cannot drift apart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vask {

// What a form can be in a statement of several steps ("ax=bx+cx;").
enum class FormRole : uint8_t {
  alone,  // a statement of its own only
  entry,  // the first step of an operand-first statement: "A=A" (mov)
  step,   // a later step: "A+A" (add)
  end,    // a step that ends the statement: "A-A?" (cmp), "A+;" (inc)
};

// One form: the whole statement with "A" for each operand ("-A;", "A=A;",
// "==A;"), the line it writes with "%s" for each value ("\tneg %s\n"), and
// for each "%s" in order the operand of the statement that fills it.
struct InstructionForm {
  std::string statement;
  std::string line;
  std::vector<uint8_t> fills;
  FormRole role = FormRole::alone;
};

// Every form that writes one instruction line: the operator-first rows, the
// operand-first rows as whole statements, the jumps to labels. In the order
// the translator tries them.
const std::vector<InstructionForm>& instruction_forms();

// A condition operator ("<>") and the condition suffix of its jumps, as
// written ("nz") and inverted ("z").
struct ConditionForm {
  std::string text;
  std::string suffix;
  std::string inverted;
};

// The 20 condition operators in the order they are searched for.
const std::vector<ConditionForm>& condition_forms();

}  // namespace vask
