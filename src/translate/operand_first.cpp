// Operand-first statements: a destination followed by operator and source pairs.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "driver/format.h"
#include "translate/conditions.h"
#include "translate/dispatch.h"
#include "translate/patterns.h"

namespace vask {
namespace {

// How a row's pattern is held against the remaining shape.
enum class Fit {
  whole,             // the shape equals the pattern
  begins,            // the shape begins with the pattern
  whole_after_step,  // the shape equals the pattern and an operator step was taken
};

// One row: its pattern, the line it appends, and the operands that fill the
// line's "%s" in order, each a digit (that operand) or 'c' (the operand at the
// cursor). A row with a step goes on into the operator loop, whose next pass
// removes that many chars from the shape; a row with step 0 finishes.
struct Row {
  std::string_view pattern;
  Fit fit;
  Format format;
  std::string_view fills;
  std::size_t step;
  std::size_t cursor;  // the cursor an entry row leaves; loop rows leave it as it is (0)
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
    {"A;", Fit::whole_after_step, "", "", 0, 0},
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
    {"A**A", Fit::begins, "\tmul %s,%s\n", "0c", 3, 0},
    {"A/A", Fit::begins, "\tidiv %s,%s\n", "0c", 2, 0},
    {"A//A", Fit::begins, "\tdiv %s,%s\n", "0c", 3, 0},
};

// Where the operator loop stands: the source operand's index and the chars the next pass removes.
struct Progress {
  std::size_t cursor = 1;
  std::size_t step = 0;
};

// Whether the row fits the remaining shape, with the cursor where it stands.
// Only the chars after the first two are compared: find_row has matched those.
bool fits(const Row& row, std::string_view shape, std::size_t cursor) {
  if (row.fit == Fit::whole_after_step && cursor == 1) return false;
  std::size_t length = row.pattern.size();
  if (row.fit == Fit::begins ? shape.size() < length : shape.size() != length) return false;
  for (std::size_t i = 2; i < length; ++i)
    if (shape[i] != row.pattern[i]) return false;
  return true;
}

// A table's rows chained by the second character of their patterns (every
// pattern begins with "A"), so that a shape is held only against the rows
// that can fit it, still in the table's order.
struct RowIndex {
  static constexpr uint8_t kNone = 255;
  std::array<uint8_t, 256> first;  // the first row with that second character
  std::array<uint8_t, 32> next;    // the next row with the same second character
};

constexpr RowIndex index_rows(std::span<const Row> table) {
  for (const Row& row : table) {
    if (row.pattern.size() < 2 || row.pattern[0] != 'A') throw "every pattern begins with \"A\" and one more char";
    if (row.fills.size() > 3) throw "a row fills at most three values";
  }
  RowIndex index{};
  index.first.fill(RowIndex::kNone);
  index.next.fill(RowIndex::kNone);
  for (std::size_t i = table.size(); i-- > 0;) {
    uint8_t& first = index.first[static_cast<unsigned char>(table[i].pattern[1])];
    index.next[i] = first;
    first = static_cast<uint8_t>(i);
  }
  return index;
}

static_assert(std::size(kEntryRows) <= 32 && std::size(kLoopRows) <= 32);
constexpr RowIndex kEntryIndex = index_rows(kEntryRows);
constexpr RowIndex kLoopIndex = index_rows(kLoopRows);

// The first row of the table that fits the shape, or null. Every pattern
// begins with "A", and the index gives the rows with the shape's second char.
const Row* find_row(std::span<const Row> table, const RowIndex& index, std::string_view shape,
                    std::size_t cursor) {
  if (shape.size() < 2 || shape[0] != 'A') return nullptr;  // no row can fit
  for (uint8_t i = index.first[static_cast<unsigned char>(shape[1])]; i != RowIndex::kNone;
       i = index.next[i])
    if (fits(table[i], shape, cursor)) return &table[i];
  return nullptr;
}

// Appends the row's line; true when the row finishes the statement, else the loop goes on.
bool apply_row(Translator& t, const Row& row, Progress& progress) {
  auto value = [&](std::size_t i) {
    char fill = row.fills[i];
    return t.statement.operands[fill == 'c' ? progress.cursor : static_cast<std::size_t>(fill - '0')]
        .value();
  };
  switch (row.fills.size()) {
    case 0: break;  // "A;" ends the statement with nothing to append
    case 1: append_format(t.main_text, row.format, {value(0)}); break;
    case 2: append_format(t.main_text, row.format, {value(0), value(1)}); break;
    default: append_format(t.main_text, row.format, {value(0), value(1), value(2)}); break;
  }
  if (row.step == 0) return true;
  progress.step = row.step;
  if (row.cursor != 0) progress.cursor = row.cursor;
  return false;
}

// The lines of the chains and of set-on-condition. Formats are kept as
// constants: a format written at the call would be built on the stack there.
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
    for (std::size_t i = pairs; i-- > 0;) append_format(t.main_text, kPop, {s.operands[i].value()});
    t.finish_statement();
    return true;
  }
  for (std::size_t i = 0; i < last; ++i)
    append_format(t.post_text, kCopy, {s.operands[i].value(), s.operands[last].value()});
  std::move(s.operands.begin() + static_cast<std::ptrdiff_t>(last),
            s.operands.begin() + static_cast<std::ptrdiff_t>(s.operand_count), s.operands.begin());
  s.operand_count -= last;
  s.shape.erase(0, 2 * last);
  t.post_flag = true;
  return false;
}

// The last entry row: "A=" and exactly one condition operator stores that condition as a byte.
bool append_set_on_condition(Translator& t) {
  const Shape& shape = t.statement.shape;
  if (!shape.starts_with("A=") || !shape.ends_with(';')) return false;
  std::string_view suffix = condition_suffix(shape.substr(2, shape.size() - 3), false);
  if (suffix.empty()) return false;
  append_format(t.main_text, kSetOnCondition, {suffix, t.statement.operands[0].value()});
  return true;
}

// The operator loop: one row per pass until a row finishes; when none fits, a
// statement with nothing consumed is a raw instruction, any other one error 2.
// Each pass takes the chars of the last step off a view of the shape.
void run_operator_loop(Translator& t, Progress progress) {
  std::string_view shape = t.statement.shape;
  for (;;) {
    if (progress.step > 0) {
      shape.remove_prefix(progress.step);
      ++progress.cursor;
    }
    const Row* row = find_row(kLoopRows, kLoopIndex, shape, progress.cursor);
    if (row == nullptr) return progress.cursor == 1 ? t.write_raw_instruction() : t.fail();
    if (apply_row(t, *row, progress)) return t.finish_statement();
  }
}

}  // namespace

void translate_operand_first(Translator& t) {
  if (t.statement.shape.starts_with("A=A=") && take_chained_assignment(t)) return;
  Progress progress;
  if (const Row* row = find_row(kEntryRows, kEntryIndex, t.statement.shape, progress.cursor)) {
    if (apply_row(t, *row, progress)) return t.finish_statement();
  } else if (append_set_on_condition(t)) {
    return t.finish_statement();
  }
  run_operator_loop(t, progress);
}

}  // namespace vask
