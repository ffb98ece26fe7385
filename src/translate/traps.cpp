#include "translate/traps.h"

#include <algorithm>
#include <string_view>

#include "translate/conditions.h"

namespace vask {
namespace {

// How a form is held against a collapsed shape.
enum class Fit { whole, begins };

// A statement whose first instruction tests the flags: its shape with its
// condition operators collapsed, and the one condition it is limited to
// ("" for any).
struct FlagTest {
  std::string_view shape;
  Fit fit;
  std::string_view condition;
};

// The statements led by punctuation and the block statements that test the
// flags first; a "."-led conditional jump is held against them without its dots.
constexpr FlagTest kFlagTests[] = {
    {"CA;", Fit::whole, ""},    {"C;", Fit::whole, ""},          // a conditional jump
    {"-CA;", Fit::whole, "=="}, {"-CA;", Fit::whole, "<>"},      // loopz, loopnz
    {"C{", Fit::whole, ""},     {".C{", Fit::whole, ""},         // a block opened on a condition
    {"}C;", Fit::whole, ""},    {"}-C;", Fit::whole, "=="},      // a block closed by a jump back
    {"}-C;", Fit::whole, "<>"}, {"}C,", Fit::begins, ""},        // on one, the closing part of an
    {"}-C,", Fit::begins, "=="}, {"}-C,", Fit::begins, "<>"},   // else statement too
};

// The conditions that read no flag but the carry, which inc and dec keep.
constexpr std::string_view kCarryConditions[] = {"<<", ">>=", "=>>"};

// The condition that the statement's first instruction tests, if any.
Condition condition_tested_first(const Statement& statement) {
  const Shape& shape = statement.shape;
  if (statement.lead == 'A') {  // "al=<;", a condition stored as a byte
    if (!shape.view().starts_with("A=") || !shape.ends_with(';')) return {};
    std::string_view middle = shape.substr(2, shape.size() - 3);
    auto op = std::find(kConditionOperators.begin(), kConditionOperators.end(), middle);
    return op == kConditionOperators.end() ? Condition{} : Condition::of(static_cast<std::size_t>(op - kConditionOperators.begin()));
  }
  Shape collapsed = shape;
  Condition first, second;
  find_two_condition_operators(collapsed, first, second);
  std::string_view form = collapsed.view();
  if (!statement.is_block) form.remove_prefix(std::min(form.find_first_not_of('.'), form.size()));
  for (const FlagTest& test : kFlagTests) {
    bool fits = test.fit == Fit::whole ? form == test.shape : form.starts_with(test.shape);
    if (fits && (test.condition.empty() || first.text() == test.condition)) return first;
  }
  return {};
}

// Whether the condition reads a flag that inc and dec change.
bool reads_stepped_flags(const Condition& condition) {
  return condition.found() && std::find(std::begin(kCarryConditions), std::end(kCarryConditions),
                                        condition.text()) == std::end(kCarryConditions);
}

// The first post-step line of the statement, without its tab and line end: "inc si".
std::string first_post_step(const Translator& t) {
  std::string_view text = t.post_text.view();
  text = text.substr(0, text.find('\n'));
  if (text.starts_with('\t')) text.remove_prefix(1);
  return std::string(text);
}

// The chars of the notation's operators that may follow an operand.
constexpr std::string_view kOperatorChars = "=+-*/&|^<>";

}  // namespace

void warn_of_step_traps(Translator& t, bool stepped) {
  const Statement& s = t.statement;
  Translator::Steps& before = t.steps_before;
  if (!before.step.empty() && reads_stepped_flags(condition_tested_first(s)))
    t.warnings()->warn(before.line,
                       "post-increment \"" + before.step + "\", which changes the flags that the next statement tests");
  if (stepped && (s.shape == ".A;" || s.shape == "..A;"))
    t.warnings()->warn(s.first_line, "post-increment \"" + first_post_step(t) + "\" after a jump that leaves, never run");
  if (s.shape == ";") return;  // an empty statement runs nothing between its neighbours
  before = {s.first_line, stepped ? first_post_step(t) : std::string()};
}

void warn_of_raw_operator(Translator& t) {
  const Shape& shape = t.statement.shape;
  if (shape.size() < 3 || shape[0] != 'A' || kOperatorChars.find(shape[1]) == std::string_view::npos) return;
  std::string_view operators = shape.substr(1, shape.size() - 2);
  operators = operators.substr(0, operators.find('A'));
  // The instruction as written, without its tab, its first blank and its line end.
  std::string_view written = t.main_text.view();
  written.remove_suffix(1);
  written = written.substr(written.rfind('\n') + 1);
  if (written.starts_with("\t ")) written.remove_prefix(2);
  t.warnings()->warn(t.statement.first_line, "no form of the notation for \"" + std::string(operators) +
                                                 "\" after an operand; written through as \"" +
                                                 std::string(written) + "\"");
}

void warn_of_two_operands(Translator& t, std::string_view mnemonic, std::string_view one_operand_form,
                          std::string_view destination, std::string_view source) {
  std::string line = std::string(mnemonic) + " " + std::string(destination) + "," + std::string(source);
  t.warnings()->warn(t.statement.first_line, "two-operand \"" + line +
                                                 "\", which no assembler takes (the one-operand form is \"" +
                                                 std::string(one_operand_form) + std::string(source) + ";\")");
}

}  // namespace vask
