#include "translate/patterns.h"

#include "translate/dispatch.h"

namespace vask {

// Placeholder until the pattern tables exist: every operand-first statement
// is a raw instruction, and only the empty statement is known.
void translate_operand_first(Translator& t) { t.write_raw_instruction(); }

void translate_operator_first(Translator& t, char lead) {
  if (lead == ';') return t.finish_statement();
  t.fail();
}

}  // namespace vask
