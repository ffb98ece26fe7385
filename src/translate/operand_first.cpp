// Operand-first statements: a destination followed by operator and source pairs.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/format.h"
#include "translate/conditions.h"
#include "translate/families.h"
#include "translate/translator.h"
#include "translate/patterns.h"
#include "translate/row_forms.h"
#include "translate/warnings.h"

namespace vask {
namespace {

// How a row's pattern is held against the remaining shape.
enum class Fit {
  whole,   // the shape equals the pattern
  begins,  // the shape begins with the pattern
};

// For the rows that write an instruction in a two-operand form that x86 does
// not have: its mnemonic, and the operator of the one-operand form to write instead.
struct TwoOperandForm {
  std::string_view mnemonic;
  std::string_view one_operand_form;
};

// One row: its pattern, the line it appends, and the operands that fill the
// line's "%s" in order, each a digit (that operand) or 'c' (the operand at the
// cursor). A row with a step goes on into the operator loop, whose next pass
// removes that many chars from the shape; a row with step 0 finishes.
struct Row {
  static constexpr uint8_t kAtCursor = 255;  // in fill: the operand at the cursor

  constexpr Row(std::string_view pattern, Fit fit, Format format, std::string_view fills,
                std::size_t step, std::size_t cursor, TwoOperandForm two_operands = {})
      : format(format), step(static_cast<uint8_t>(step)), cursor(static_cast<uint8_t>(cursor)),
        pattern(pattern), fit(fit), two_operands(two_operands) {
    if (pattern.size() < 2 || pattern[0] != 'A') throw "every pattern begins with \"A\" and one more char";
    if (fills.size() > fill.size()) throw "a row fills at most three values";
    if (fills.size() != format.conversions() || !format.has_kind_writer())
      throw "a row fills every conversion of a line of a kind that has a writer";
    for (std::size_t i = 0; i < fills.size(); ++i)
      fill[i] = fills[i] == 'c' ? kAtCursor : static_cast<uint8_t>(fills[i] - '0');
  }

  Format format;
  std::array<uint8_t, 3> fill{};  // operand indexes, or kAtCursor; operand 0 past the fills
  uint8_t step;
  uint8_t cursor;  // the cursor an entry row leaves; loop rows leave it as it is (0)
  std::string_view pattern;
  Fit fit;
  TwoOperandForm two_operands;  // for the rows no assembler takes the line of
};

// Tested once, cursor at 1. The first four are the three-operand forms led by "A,";
// every later row begins "A=", so none of them can fit a shape led by "A,".
constexpr Row kEntryRows[] = {
    {"A,A*A;", Fit::whole, "\timul %s,%s,%s\n", "012", 0, 0},
    {"A,A<A;", Fit::whole, "\tshld %s,%s,%s\n", "012", 0, 0},
    {"A,A>A;", Fit::whole, "\tshrd %s,%s,%s\n", "102", 0, 0},
    {"A,A=A;", Fit::whole, "\tl%s %s,%s\n", "012", 0, 0},  // es,di=[bx]; gives les di,[bx]
    {"A=;", Fit::whole, "\tpop %s\n", "0", 0, 0},
    {"A=A*A", Fit::begins, "\timul %s,%s,%s\n", "012", 4, 2},
    {"A=A", Fit::begins, "\tmov %s,%s\n", "01", 2, 1},
    {"A=+A", Fit::begins, "\tmovzx %s,%s\n", "01", 3, 1},
    {"A=+-A", Fit::begins, "\tmovsx %s,%s\n", "01", 4, 1},
    {"A==A", Fit::begins, "\txchg %s,%s\n", "01", 3, 1},
    {"A===A", Fit::begins, "\tlea %s,%s\n", "01", 4, 1},
};

// The operator loop, tested on every pass; the shape then begins with the destination.
constexpr Row kLoopRows[] = {
    {"A+;", Fit::whole, "\tinc %s\n", "0", 0, 0},
    {"A-;", Fit::whole, "\tdec %s\n", "0", 0, 0},
    {"A++;", Fit::whole, "\tinc %s\n\tinc %s\n", "00", 0, 0},
    {"A--;", Fit::whole, "\tdec %s\n\tdec %s\n", "00", 0, 0},
    {"A&A?", Fit::whole, "\ttest %s,%s\n", "0c", 0, 0},
    {"A-A?", Fit::whole, "\tcmp %s,%s\n", "0c", 0, 0},
    {"A?", Fit::whole, "\ttest %s,%s\n", "00", 0, 0},
    {"A+A", Fit::begins, "\tadd %s,%s\n", "0c", 2, 0},
    {"A++A", Fit::begins, "\tadc %s,%s\n", "0c", 3, 0},
    {"A-A", Fit::begins, "\tsub %s,%s\n", "0c", 2, 0},
    {"A--A", Fit::begins, "\tsbb %s,%s\n", "0c", 3, 0},
    {"A&A", Fit::begins, "\tand %s,%s\n", "0c", 2, 0},
    {"A|A", Fit::begins, "\tor %s,%s\n", "0c", 2, 0},
    {"A^A", Fit::begins, "\txor %s,%s\n", "0c", 2, 0},
    {"A*A", Fit::begins, "\timul %s,%s\n", "0c", 2, 0},
    {"A<A", Fit::begins, "\tshl %s,%s\n", "0c", 2, 0},
    {"A>A", Fit::begins, "\tshr %s,%s\n", "0c", 2, 0},
    {"A+->A", Fit::begins, "\tsar %s,%s\n", "0c", 4, 0},
    {"A<<A", Fit::begins, "\trol %s,%s\n", "0c", 3, 0},
    {"A>>A", Fit::begins, "\tror %s,%s\n", "0c", 3, 0},
    {"A<<<A", Fit::begins, "\trcl %s,%s\n", "0c", 4, 0},
    {"A>>>A", Fit::begins, "\trcr %s,%s\n", "0c", 4, 0},
    {"A**A", Fit::begins, "\tmul %s,%s\n", "0c", 3, 0, {"mul", "**"}},
    {"A/A", Fit::begins, "\tidiv %s,%s\n", "0c", 2, 0, {"idiv", "/"}},
    {"A//A", Fit::begins, "\tdiv %s,%s\n", "0c", 3, 0, {"div", "//"}},
};

// What a pass over the shape does.
enum class Action : uint8_t {
  fail,              // no row fits a later pass: error 2
  warn_and_end,      // as write_and_end, for a row whose line no assembler takes
  write_and_end,     // the row's line, and the statement ends
  warn_and_step,     // as write_and_step, for a row whose line no assembler takes
  write_and_step,    // the row's line, then the next pass after its step
  end,               // the statement ends: "A;" after a step
  chain,             // a chained assignment or a pop chain: led by "A=A="
  set_on_condition,  // "A=", one condition operator and ";": a condition stored as a byte
  raw,               // no row fits the first pass: the tokens as an instruction
};

// What a pass over the shape decides: an action, and the row it writes or
// the condition it stores.
struct Decision {
  Action action = Action::fail;
  Condition condition;
  const Row* row = nullptr;
};

// The most keys a pass may have: two for every row, and the others.
constexpr std::size_t kMaxKeys = 2 * (std::size(kEntryRows) + std::size(kLoopRows)) + kConditionOperators.size() + 1;

// The keys of a pass in order, each with what it decides.
struct PassList {
  using Entry = KeyedValue<1, Decision>;

  constexpr void add(PatternKey<1> key, Decision decision) { list[size++] = {key, decision}; }
  // A row's keys: a row with a step is also the whole shape it ends in with
  // "A;" ("ax=bx;", "ax+bx;"), which then takes no pass of the loop. That key
  // comes first, so it fits only the shapes this row is the first to fit.
  constexpr void add_row(const Row& row) {
    bool warns = !row.two_operands.mnemonic.empty();
    Action end = warns ? Action::warn_and_end : Action::write_and_end;
    Action step = warns ? Action::warn_and_step : Action::write_and_step;
    if (row.step != 0) {
      if (!std::string_view("A;").starts_with(row.pattern.substr(row.step)))
        throw "a step leaves the shape at its source operand";
      std::array<char, 8> ended{};
      std::copy_n(row.pattern.begin(), row.step, ended.begin());
      std::copy_n("A;", 2, ended.begin() + row.step);
      add(whole_key(std::string_view(ended.data(), row.step + 2u)), {end, {}, &row});
    }
    add(row.fit == Fit::whole ? whole_key(row.pattern) : beginning_key(row.pattern),
        {row.step != 0 ? step : end, {}, &row});
  }
  constexpr std::span<const Entry> entries() const { return {list.data(), size}; }

  std::array<Entry, kMaxKeys> list{};
  std::size_t size = 0;
};

// The first pass, in order: a chain, the entry rows, the set on a
// condition, and the loop rows; no key fitting, a raw instruction.
constexpr PassList first_pass_list() {
  PassList pass;
  pass.add(beginning_key("A=A="), {Action::chain, {}, nullptr});
  for (const Row& row : kEntryRows) pass.add_row(row);
  for (std::size_t i = 0; i < kConditionOperators.size(); ++i) {
    std::string_view op = kConditionOperators[i];
    std::array<char, 8> set{'A', '='};
    std::copy_n(op.begin(), op.size(), set.begin() + 2);
    set[2 + op.size()] = ';';
    pass.add(whole_key(std::string_view(set.data(), op.size() + 3)), {Action::set_on_condition, Condition::of(i), nullptr});
  }
  for (const Row& row : kLoopRows) pass.add_row(row);
  return pass;
}

// A later pass, after a step: the end, or a loop row; no key fitting, error 2.
constexpr PassList later_pass_list() {
  PassList pass;
  pass.add(whole_key("A;"), {Action::end, {}, nullptr});
  for (const Row& row : kLoopRows) pass.add_row(row);
  return pass;
}

// Every key holds at least "A" and two more chars (a whole one the zeros
// past its end): these three pick the bucket; of 128 buckets, few are shared
// by keys that begin otherwise.
constexpr uint64_t kBucketChars = mask_of_first(3);
constexpr PassList kFirstPassList = first_pass_list();
constexpr PatternIndex<1, Decision, kMaxKeys, 7> kFirstPass{kFirstPassList.entries(), kBucketChars,
                                                            {Action::raw, {}, nullptr}};
constexpr PatternIndex<1, Decision, kMaxKeys, 7> kLaterPass{later_pass_list().entries(), kBucketChars,
                                                            {Action::fail, {}, nullptr}};

// What the first pass decides for a shape's first word: the one
// classification of an operand-first statement.
constexpr Decision first_decision(uint64_t word) { return kFirstPass.find({word}); }

// The whole shapes that the first pass's keys name, and the instructions
// most often written as they are ("nop;", "mov ax,bx;", "out dx,al;").
constexpr auto kCommonWholeShapes = [] {
  std::array<uint64_t, kMaxKeys + 3> words{};
  std::size_t size = 0;
  for (const PassList::Entry& entry : kFirstPassList.entries())
    if (entry.key.is_whole()) words[size++] = entry.key.chars[0];
  for (std::string_view raw : {"A;", "A,A;", "A,A,A;"}) words[size++] = pack_chars(raw);
  return std::pair{words, size};
}();

// The first pass's decisions for the common whole shapes, found in one probe.
constexpr WholeShapes<Decision, 8> kWholeShapes{
    std::span<const uint64_t>(kCommonWholeShapes.first.data(), kCommonWholeShapes.second), first_decision};

// The first pass's decision for a shape's first word.
Decision decide_first_pass(uint64_t word) {
  if (const Decision* whole = kWholeShapes.find(word)) return *whole;
  return first_decision(word);
}

// Warns of the row's line, which no assembler takes, when the run warns.
[[gnu::cold, gnu::noinline]] void warn_of_row(Translator& t, const Row& row, std::size_t cursor) {
  if (t.warnings() == nullptr) return;
  const auto& operands = t.statement.operands;
  warn_of_two_operands(t, row.two_operands.mnemonic, row.two_operands.one_operand_form, operands[0].view(),
                       operands[cursor].view());
}

// Appends the row's line, the cursor standing where it does.
void write_row(Translator& t, const Row& row, std::size_t cursor) {
  const auto& operands = t.statement.operands;
  auto value = [&](uint8_t fill) { return operands[fill == Row::kAtCursor ? cursor : fill].text(); };
  const FormatValue values[] = {value(row.fill[0]), value(row.fill[1]), value(row.fill[2])};
  row.format.write(t.main_text, values);
}

// The lines of the chains and of set-on-condition.
constexpr Format kPop = "\tpop %s\n";
constexpr Format kCopy = "\tmov %s,%s\n";
constexpr Format kSetOnCondition = "\tset%s %s\n";

// The pairs "A=" at the start of the shape, counted two chars at a time.
std::size_t count_pairs(std::string_view shape) {
  std::size_t pairs = 0;
  while (shape.substr(2 * pairs, 2) == "A=") ++pairs;
  return pairs;
}

// For a shape led by "A=A=". A pop chain ("ax=bx=cx=;") is written whole: true.
// Otherwise the copies of the last destination into the earlier ones go to the
// post text, and the statement goes on as an assignment to that last one: false.
bool take_chained_assignment(Translator& t) {
  Statement& s = t.statement;
  std::size_t pairs = count_pairs(s.shape);
  std::size_t last = pairs - 1;
  if (s.shape[2 * pairs] == ';') {
    for (std::size_t i = pairs; i-- > 0;) append_format(t.main_text, kPop, {s.operands[i].text()});
    return true;
  }
  for (std::size_t i = 0; i < last; ++i)
    append_format(t.post_text, kCopy, {s.operands[i].text(), s.operands[last].text()});
  std::move(s.operands.begin() + static_cast<std::ptrdiff_t>(last),
            s.operands.begin() + static_cast<std::ptrdiff_t>(s.operand_count), s.operands.begin());
  s.operand_count -= last;
  s.shape.erase(0, 2 * last);
  t.post_flag = true;
  return false;
}

// "A=", a condition operator and ";": stores that condition as a byte.
void write_set_on_condition(Translator& t, const Condition& condition) {
  append_format(t.main_text, kSetOnCondition, {condition.suffix(false), t.statement.operands[0].text()});
}

}  // namespace

// Does what each pass decides: the first pass on the shape's first word,
// each later one on the word after the last row's step.
void translate_operand_first(Translator& t) {
  const Shape& shape = t.statement.shape;
  Decision decision = decide_first_pass(shape_word(shape, 0));
  std::size_t position = 0;
  std::size_t cursor = 1;
  for (;;) {
    switch (decision.action) {
      case Action::warn_and_end:
        warn_of_row(t, *decision.row, cursor);
        [[fallthrough]];
      case Action::write_and_end:
        write_row(t, *decision.row, cursor);
        return t.finish_statement();
      case Action::warn_and_step:
        warn_of_row(t, *decision.row, cursor);
        [[fallthrough]];
      case Action::write_and_step:
        write_row(t, *decision.row, cursor);
        position += decision.row->step;
        if (decision.row->cursor != 0) cursor = decision.row->cursor;
        ++cursor;
        decision = kLaterPass.find({shape_word(shape, position)});
        break;
      case Action::end:
        return t.finish_statement();
      case Action::chain:
        if (take_chained_assignment(t)) return t.finish_statement();
        decision = first_decision(shape_word(shape, 0));  // the chain has cut the shape
        break;
      case Action::set_on_condition:
        write_set_on_condition(t, decision.condition);
        return t.finish_statement();
      case Action::raw:
        return t.write_raw_instruction();
      case Action::fail:
        t.fail();
    }
  }
}


// Each row as the whole statement it writes alone: a row with a step ended
// by "A;" ("A=A" as "A=A;"), the operand at the cursor the one after the step.
void list_operand_first_rows(const RowVisitor& visit) {
  auto list = [&](const Row& row, bool entry) {
    std::string statement(row.pattern);
    RowRole role = entry ? RowRole::alone : RowRole::end;
    if (row.step != 0) {
      statement = std::string(row.pattern.substr(0, row.step)) + "A;";
      role = entry ? RowRole::entry : RowRole::step;
    }
    std::size_t at_cursor = static_cast<std::size_t>(std::count(statement.begin(), statement.end(), 'A')) - 1;
    std::array<uint8_t, 3> fills{};
    std::size_t count = row.format.conversions();
    for (std::size_t i = 0; i < count; ++i)
      fills[i] = row.fill[i] == Row::kAtCursor ? static_cast<uint8_t>(at_cursor) : row.fill[i];
    visit(statement, format_text(row.format), std::span<const uint8_t>(fills.data(), count), role);
  };
  for (const Row& row : kEntryRows) list(row, true);
  std::string set_line = format_text(kSetOnCondition);  // "\tset%s %s\n"
  for (std::size_t i = 0; i < kConditionOperators.size(); ++i) {
    std::string line = set_line;
    line.replace(line.find("%s"), 2, Condition::of(i).suffix(false).view());
    visit("A=" + std::string(kConditionOperators[i]) + ";", line, std::array<uint8_t, 1>{0}, RowRole::alone);
  }
  for (const Row& row : kLoopRows)
    if (row.two_operands.mnemonic.empty()) list(row, false);
}

}  // namespace vask
