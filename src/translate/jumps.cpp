#include "translate/jumps.h"

#include <string>
#include <string_view>

#include "translate/blocks.h"
#include "translate/conditions.h"
#include "translate/observer.h"
#include "translate/row_forms.h"
#include "translate/translator.h"

namespace vask {
namespace {

// The lines of a conditional jump: plain, and long (an inverted jump over a
// near "jmp", past a skip label with a number of its own).
struct ConditionalJumpLines {
  LabelLine plain;
  LabelLine long_form;
};

// The lines of the jumps, to a label of the source or to the end of an open
// construct ("?End%04X" with its number).
constexpr ConditionalJumpLines kConditionalJumpToLabel = {
    "\tj%s %s\n", "\tj%s ?End%04X\n\tjmp %s\n?End%04X:\n"};
constexpr ConditionalJumpLines kConditionalJumpToEnd = {
    "\tj%s ?End%04X\n", "\tj%s ?End%04X\n\tjmp ?End%04X\n?End%04X:\n"};
constexpr Format kJumpToLabel = "\tjmp %s%s\n";
constexpr LabelLine kJumpToEnd = "\tjmp %s?End%04X\n";
constexpr LabelLine kJumpOnZeroCountToEnd = "\tjcxz ?End%04X\n";
constexpr Format kCallLabel = "\tcall %s\n";

// The label number of the end of the n-th construct out from the one at
// construct_level; error 7 when it is not open.
uint64_t end_of_construct(Translator& t, int construct_level, int n) {
  int level = step_out_constructs(t, construct_level, n);
  uint64_t label = t.blocks.levels[static_cast<std::size_t>(level)].label;
  if (TranslationObserver* observer = t.observer()) observer->block_left(label);
  return label;
}

// The same from the current construct.
uint64_t end_of_construct(Translator& t, int n) { return end_of_construct(t, t.blocks.construct_level(), n); }

// Operand 0, the label that the statement jumps to or calls.
PaddedText label_target(Translator& t) {
  if (TranslationObserver* observer = t.observer()) observer->jumps_to(t.statement.operands[0].view());
  return t.statement.operands[0].text();
}

// Whether operand 0 is a single digit, which leaves that many constructs.
bool targets_construct_end(const Translator& t) {
  const Operand& operand = t.statement.operands[0];
  return operand.size() == 1 && operand[0] >= '0' && operand[0] <= '9';
}

// The statement's condition operator; error 2 without one. Nothing reads
// the shape after it, so it need not be collapsed.
Condition take_condition(Translator& t) {
  Condition condition = leftmost_condition(t.statement.shape);
  if (!condition.found()) t.fail();
  return condition;
}

// Jumps to target on the condition, with the plain lines or, for a
// "."-led statement, the long ones.
void jump_on_condition(Translator& t, const Condition& condition, const ConditionalJumpLines& lines,
                       FormatValue target) {
  if (t.statement.shape.front() == '.') {
    uint64_t skip = t.blocks.take_label();
    append_labels(t.main_text, t.blocks.label_prefix, lines.long_form, {condition.suffix(true), skip, target, skip});
    return t.finish_statement();
  }
  append_labels(t.main_text, t.blocks.label_prefix, lines.plain, {condition.suffix(false), target});
  t.finish_statement();
}

}  // namespace

void conditional_jump_to_target(Translator& t) {
  Condition condition = take_condition(t);
  if (targets_construct_end(t))
    return jump_on_condition(t, condition, kConditionalJumpToEnd,
                             end_of_construct(t, t.statement.operands[0][0] - '0'));
  jump_on_condition(t, condition, kConditionalJumpToLabel, label_target(t));
}

void conditional_jump_to_end(Translator& t) {
  int construct_level = t.blocks.construct_level();
  if (construct_level < 0) t.fail(ErrorKind::block_missing);  // before a missing condition
  Condition condition = take_condition(t);
  jump_on_condition(t, condition, kConditionalJumpToEnd, end_of_construct(t, construct_level, 0));
}

void dot_jump(Translator& t) {
  const Shape& shape = t.statement.shape;
  bool near = shape[1] == '.';
  bool has_operand = shape[near ? 2 : 1] == 'A';
  if (has_operand && !targets_construct_end(t))
    return t.emit_two(kJumpToLabel, jump_distance(near), label_target(t));
  int n = has_operand ? t.statement.operands[0][0] - '0' : 0;
  uint64_t end = end_of_construct(t, n);
  append_labels(t.main_text, t.blocks.label_prefix, kJumpToEnd, {jump_distance(near), end});
  t.finish_statement();
}

void call_label(Translator& t) { t.emit_one(kCallLabel, label_target(t)); }

void jump_on_zero_count_to_end(Translator& t) {
  uint64_t end = end_of_construct(t, 0);
  append_labels(t.main_text, t.blocks.label_prefix, kJumpOnZeroCountToEnd, {end});
  t.finish_statement();
}


// The jumps to a label of the source: one conditional jump per condition
// operator, the short and near jumps led by ".", and the call.
void list_jump_rows(const RowVisitor& visit) {
  constexpr std::array<uint8_t, 1> kTarget{0};
  std::string plain = format_text(kConditionalJumpToLabel.plain.plain);  // "\tj%s %s\n"
  for (std::size_t i = 0; i < kConditionOperators.size(); ++i) {
    std::string line = plain;
    line.replace(line.find("%s"), 2, Condition::of(i).suffix(false).view());
    visit(std::string(kConditionOperators[i]) + "A;", line, kTarget, RowRole::alone);
  }
  for (bool near : {false, true}) {
    std::string line = format_text(kJumpToLabel);  // "\tjmp %s%s\n"
    line.replace(line.find("%s"), 2, jump_distance(near).view());
    visit(near ? "..A;" : ".A;", line, kTarget, RowRole::alone);
  }
  visit("=.A;", format_text(kCallLabel), kTarget, RowRole::alone);
}

}  // namespace vask
