// The public list of forms (include/vask/forms.h), made once from the tables.
#include "vask/forms.h"

#include <string>
#include <vector>

#include "translate/conditions.h"
#include "translate/row_forms.h"

namespace vask {

// Each piece is a run of literal text followed by its conversion, and the loop takes one piece
// more than there are conversions, for the text after the last. Only "%s" is written back, so a
// line with "%04X" would lose it here.
std::string format_text(const Format& format) {
  std::string text;
  const Format::Piece* piece = format.begin();
  for (std::size_t i = 0; i <= format.conversions(); ++i, ++piece) {
    text.append(format.runs() + piece->begin, piece->length);
    if (piece->conversion == 's') text += "%s";
  }
  return text;
}

const std::vector<InstructionForm>& instruction_forms() {
  static const std::vector<InstructionForm> forms = [] {
    std::vector<InstructionForm> list;
    RowVisitor add = [&list](std::string_view statement, std::string_view line, std::span<const uint8_t> fills,
                             RowRole role) {
      // The views and the span are copied because list_jump_rows passes strings that die after
      // each call. The cast needs RowRole and FormRole to number their roles alike.
      list.push_back({std::string(statement), std::string(line), {fills.begin(), fills.end()},
                      static_cast<FormRole>(role)});
    };
    list_operand_first_rows(add);
    list_operator_first_rows(add);
    list_jump_rows(add);
    return list;
  }();
  return forms;
}

const std::vector<ConditionForm>& condition_forms() {
  static const std::vector<ConditionForm> forms = [] {
    std::vector<ConditionForm> list;
    for (std::size_t i = 0; i < kConditionOperators.size(); ++i) {
      // The index i picks both the text and the suffixes: "==" gives "z" and "nz".
      Condition condition = Condition::of(i);
      list.push_back({std::string(kConditionOperators[i]), std::string(condition.suffix(false).view()),
                      std::string(condition.suffix(true).view())});
    }
    return list;
  }();
  return forms;
}

}  // namespace vask
