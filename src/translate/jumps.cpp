#include "translate/jumps.h"

#include <string>
#include <string_view>

#include "translate/blocks.h"
#include "translate/conditions.h"
#include "translate/dispatch.h"
#include "translate/patterns.h"

namespace vask {
namespace {

// The jumps led by ".": one dot a short jump, two a near one.
struct DotJump {
  constexpr DotJump(std::string_view shape, bool near, bool has_operand)
      : key(whole_key(shape)), near(near), has_operand(has_operand) {}

  PatternKey key;  // fits the whole shape
  bool near;
  bool has_operand;  // to the operand (or out of constructs); else to the current construct's end
};

constexpr DotJump kDotJumps[] = {
    {".A;", false, true},
    {"..A;", true, true},
    {".;", false, false},
    {"..;", true, false},
};

// The lines of a conditional jump: plain, and long (an inverted jump over a
// near "jmp", past a skip label with a number of its own).
struct ConditionalJumpLines {
  Format plain;
  Format long_form;
};

// The lines of the jumps, to a label of the source or to the end of an open
// construct ("?End%04X" with its number). Formats are kept as constants: a
// format written at the call would be built on the stack there.
constexpr ConditionalJumpLines kConditionalJumpToLabel = {
    "\tj%s %s\n", "\tj%s ?End%04X\n\tjmp %s\n?End%04X:\n"};
constexpr ConditionalJumpLines kConditionalJumpToEnd = {
    "\tj%s ?End%04X\n", "\tj%s ?End%04X\n\tjmp ?End%04X\n?End%04X:\n"};
constexpr Format kJumpToLabel = "\tjmp %s%s\n";
constexpr Format kJumpToEnd = "\tjmp %s?End%04X\n";
constexpr Format kJumpOnZeroCountToEnd = "\tjcxz ?End%04X\n";

// The label number of the end of the n-th construct out from the current one;
// error 7 when it is not open.
uint64_t end_of_construct(Translator& t, int n) {
  int level = step_out_constructs(t, t.blocks.construct_level(), n);
  return t.blocks.levels[static_cast<std::size_t>(level)].label;
}

// Whether operand 0 is a single digit, which leaves that many constructs.
bool targets_construct_end(const Translator& t) {
  const Operand& operand = t.statement.operands[0];
  return operand.size() == 1 && operand[0] >= '0' && operand[0] <= '9';
}

// Takes the statement's condition operator as the first condition; error 2
// without one. Nothing reads the shape after it, so it need not be collapsed.
void take_condition(Translator& t) {
  t.first_condition = leftmost_condition(t.statement.shape);
  if (!t.first_condition.found()) t.fail();
}

// Jumps to target on the first condition, with the plain lines or, for a
// "."-led statement, the long ones.
void jump_on_condition(Translator& t, const ConditionalJumpLines& lines, FormatValue target) {
  if (t.statement.shape.front() == '.') {
    uint64_t skip = t.blocks.take_label();
    append_format(t.main_text, lines.long_form,
                  {t.first_condition.suffix(true), skip, target, skip});
    return t.finish_statement();
  }
  t.emit_two(lines.plain, t.first_condition.suffix(false), target);
}

}  // namespace

void conditional_jump_to_target(Translator& t) {
  take_condition(t);
  if (targets_construct_end(t))
    return jump_on_condition(t, kConditionalJumpToEnd,
                             end_of_construct(t, t.statement.operands[0][0] - '0'));
  jump_on_condition(t, kConditionalJumpToLabel, t.statement.operands[0].value());
}

void conditional_jump_to_end(Translator& t) {
  if (t.blocks.construct_level() < 0) t.fail(ErrorKind::block_missing);
  take_condition(t);
  jump_on_condition(t, kConditionalJumpToEnd, end_of_construct(t, 0));
}

void dot_jump(Translator& t) {
  uint64_t word = shape_word(t.statement.shape, 0);
  for (const DotJump& jump : kDotJumps) {
    if (!jump.key.fits(word)) continue;
    if (jump.has_operand && !targets_construct_end(t))
      return t.emit_two(kJumpToLabel, jump_distance(jump.near), t.statement.operands[0].value());
    int n = jump.has_operand ? t.statement.operands[0][0] - '0' : 0;
    return t.emit_two(kJumpToEnd, jump_distance(jump.near), end_of_construct(t, n));
  }
  t.fail();
}

void jump_on_zero_count_to_end(Translator& t) {
  t.emit_one(kJumpOnZeroCountToEnd, end_of_construct(t, 0));
}

}  // namespace vask
