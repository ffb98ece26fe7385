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
  std::string_view shape;
  const char* distance;
  bool has_operand;  // to the operand (or out of constructs); else to the current construct's end
};

constexpr DotJump kDotJumps[] = {
    {".A;", "short ", true},
    {"..A;", "", true},
    {".;", "short ", false},
    {"..;", "", false},
};

// The lines of the jumps. Formats are kept as constants: a format written at
// the call would be built on the stack there.
constexpr Format kEndName = "?End%04X";
constexpr Format kLongConditionalJump = "\tj%s ?End%04X\n\tjmp %s\n?End%04X:\n";
constexpr Format kConditionalJump = "\tj%s %s\n";
constexpr Format kJump = "\tjmp %s%s\n";
constexpr Format kJumpOnZeroCount = "\tjcxz %s\n";

// The end of the n-th construct out from the current one, "?End%04X", made in
// the translator's label text; error 7 when it is not open.
std::string_view end_of_construct(Translator& t, int n) {
  int level = step_out_constructs(t, t.construct_level, n);
  t.label_text.clear();
  append_format(t.label_text, kEndName, {t.blocks.levels[static_cast<std::size_t>(level)].label});
  return t.label_text;
}

// Operand 0 as a target: a single digit n leaves n constructs; any other text is a label.
std::string_view jump_target(Translator& t) {
  std::string_view operand = t.statement.operands[0].view();
  if (operand.size() == 1 && operand[0] >= '0' && operand[0] <= '9')
    return end_of_construct(t, operand[0] - '0');
  return operand;
}

// Collapses the statement's condition operator into the first condition; error 2 without one.
void take_condition(Translator& t) {
  if (!find_condition_operator(t.statement.shape, t.first_condition)) t.fail();
}

// Jumps to target on the first condition; a "."-led statement leads an inverted
// jump over a near "jmp", past a skip label with a number of its own.
void jump_on_condition(Translator& t, std::string_view target) {
  if (t.statement.shape.front() == '.') {
    uint64_t skip = t.blocks.take_label();
    append_format(t.main_text, kLongConditionalJump,
                  {condition_suffix(t.first_condition, true), skip, target, skip});
    return t.finish_statement();
  }
  t.emit_two(kConditionalJump, condition_suffix(t.first_condition, false), target);
}

}  // namespace

void conditional_jump_to_target(Translator& t) {
  take_condition(t);
  jump_on_condition(t, jump_target(t));
}

void conditional_jump_to_end(Translator& t) {
  if (t.construct_level < 0) t.fail(ErrorKind::block_missing);
  take_condition(t);
  jump_on_condition(t, end_of_construct(t, 0));
}

void dot_jump(Translator& t) {
  for (const DotJump& jump : kDotJumps) {
    if (!is_pattern(t.statement.shape, jump.shape)) continue;
    std::string_view target = jump.has_operand ? jump_target(t) : end_of_construct(t, 0);
    return t.emit_two(kJump, jump.distance, target);
  }
  t.fail();
}

void jump_on_zero_count_to_end(Translator& t) {
  t.emit_one(kJumpOnZeroCount, end_of_construct(t, 0));
}

}  // namespace vask
