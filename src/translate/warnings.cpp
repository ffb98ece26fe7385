#include "translate/warnings.h"

#include <string_view>

#include "translate/conditions.h"
#include "translate/translator.h"

namespace vask {
namespace {

// The first instructions of a statement that test the flags: for each start
// of an instruction line in order, whether it tests a flag that inc and dec
// change. The first that fits decides; a line that none fits tests none.
struct FlagTest {
  std::string_view line_start;
  bool tests_stepped_flags;
};

constexpr FlagTest kFlagTests[] = {
    {"\tjmp ", false},  {"\tjcxz ", false},  {"\tjecxz ", false},
    {"\tjb ", false},   {"\tjae ", false},   // the carry alone, which inc and dec keep
    {"\tj", true},      // every other conditional jump
    {"\tsetb ", false}, {"\tsetae ", false}, {"\tset", true},
    {"\tloopz ", true}, {"\tloopnz ", true},
};

// Whether the first line of text is an instruction that tests a flag that inc and dec change.
bool tests_stepped_flags(std::string_view text) {
  for (const FlagTest& test : kFlagTests)
    if (text.starts_with(test.line_start)) return test.tests_stepped_flags;
  return false;
}

// The first post-step line of the statement, without its tab and line end
// ("inc si"); empty when the post text starts with no step (a chain's copies
// follow the steps).
std::string first_post_step(const Translator& t) {
  std::string_view text = t.post_text.view();
  text = text.substr(0, text.find('\n'));
  if (!text.starts_with("\tinc ") && !text.starts_with("\tdec ")) return "";
  return std::string(text.substr(1));
}

// The chars of the notation's operators that may follow an operand.
constexpr std::string_view kNotationOperators = "=+-*/&|^<>";

// The registers an auto-increment may step, in either case.
constexpr std::string_view kStepRegisters[] = {
    "al", "ah", "ax", "eax", "bl", "bh", "bx", "ebx", "cl", "ch", "cx", "ecx",
    "dl", "dh", "dx", "edx", "si", "esi", "di", "edi", "bp", "ebp", "sp", "esp",
};

// Whether name is a register, in either case.
bool is_step_register(std::string_view name) {
  for (std::string_view reg : kStepRegisters) {
    if (name.size() != reg.size()) continue;
    std::size_t i = 0;
    while (i < name.size() && (name[i] | 0x20) == reg[i]) ++i;
    if (i == name.size()) return true;
  }
  return false;
}

// Warns of each step line of text ("\tinc NAME\n") whose name is no register,
// a step once even when it stands twice.
void warn_of_steps_in(Translator& t, std::string_view text) {
  std::string_view warned;
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos; text.remove_prefix(end + 1)) {
    std::string_view step = text.substr(1, end - 1);  // "inc NAME"
    if (is_step_register(step.substr(4)) || step == warned) continue;
    warned = step;
    t.warnings()->warn(t.watch().first_line, WarningKind::step_no_register, {step});
  }
}

}  // namespace

void warn_of_exchange_test(Translator& t) {
  const Statement& s = t.statement;
  if (s.shape.view() != "A==A?") return;
  std::string_view destination = s.operands[0].view();
  t.warnings()->warn(t.watch().first_line, WarningKind::exchange_test, {destination, destination, s.operands[1].view()});
}

void warn_of_step_names(Translator& t, std::size_t start) {
  const Statement& s = t.statement;
  if (s.bracket_operands == 0) return;
  // The pre-steps open the statement's lines; the post-steps open the post
  // text, before a chain's copies.
  warn_of_steps_in(t, t.main_text.view().substr(start, s.steps_end - start));
  std::string_view post = t.post_text.view();
  std::size_t steps = 0;
  while (post.substr(steps).starts_with("\tinc ") || post.substr(steps).starts_with("\tdec "))
    steps = post.find('\n', steps) + 1;
  warn_of_steps_in(t, post.substr(0, steps));
}

void warn_of_step_traps(Translator& t, std::size_t start) {
  const Statement& s = t.statement;
  if (s.shape.view() == ";") return;  // an empty statement runs nothing between its neighbours
  Steps& before = t.watch().steps_before;
  if (!before.step.empty() && tests_stepped_flags(t.main_text.view().substr(start)))
    t.warnings()->warn(before.line, WarningKind::step_before_test, {before.step});
  before = {t.watch().first_line, first_post_step(t)};
  if (!before.step.empty() && (s.shape.view() == ".A;" || s.shape.view() == "..A;"))
    t.warnings()->warn(t.watch().first_line, WarningKind::step_never_run, {before.step});
}

void warn_of_raw_operator(Translator& t) {
  const Shape& shape = t.statement.shape;
  if (shape.size() < 3 || shape[0] != 'A' || kNotationOperators.find(shape[1]) == std::string_view::npos) return;
  std::string_view operators = shape.substr(1, shape.size() - 2);
  operators = operators.substr(0, operators.find('A'));
  // The instruction as written, without its tab, its first blank and its line end.
  std::string_view written = t.main_text.view();
  written.remove_suffix(1);
  written = written.substr(written.rfind('\n') + 1);
  if (written.starts_with("\t ")) written.remove_prefix(2);
  t.warnings()->warn(t.watch().first_line, WarningKind::raw_operator, {operators, written});
}

void warn_of_two_operands(Translator& t, std::string_view mnemonic, std::string_view one_operand_form,
                          std::string_view destination, std::string_view source) {
  std::string line = std::string(mnemonic) + " " + std::string(destination) + "," + std::string(source);
  t.warnings()->warn(t.watch().first_line, WarningKind::two_operands, {line, one_operand_form, source});
}

}  // namespace vask
