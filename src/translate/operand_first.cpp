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
  static constexpr uint8_t kAtCursor = 255;  // in fill: the operand at the cursor
  static constexpr uint8_t kRaw = Format::kNoKind;  // in writer: the raw instruction

  constexpr Row(std::string_view pattern, Fit fit, Format format, std::string_view fills,
                std::size_t step, std::size_t cursor)
      : fill_count(static_cast<uint8_t>(fills.size())),
        step(static_cast<uint8_t>(step)),
        cursor(static_cast<uint8_t>(cursor)),
        writer(static_cast<uint8_t>(format.kind())),
        format(format),
        key(fit == Fit::begins ? beginning_key(pattern) : whole_key(pattern)),
        pattern(pattern),
        fit(fit) {
    if (pattern.size() < 2 || pattern[0] != 'A') throw "every pattern begins with \"A\" and one more char";
    if (fills.size() > fill.size()) throw "a row fills at most three values";
    if (fills.size() != format.conversions() || format.kind() == Format::kNoKind)
      throw "a row fills every conversion of a line of a kind that has a writer";
    for (std::size_t i = 0; i < fills.size(); ++i)
      fill[i] = fills[i] == 'c' ? kAtCursor : static_cast<uint8_t>(fills[i] - '0');
  }

  // The row that follows row's step with the end "A;": whole, of step 0.
  static constexpr Row ended(const Row& row) {
    Row ended = row;
    std::string_view after_step = row.pattern.substr(row.step);
    if (!std::string_view("A;").starts_with(after_step)) throw "a step leaves the shape at its source operand";
    std::array<char, 8> chars{};
    std::size_t size = row.step;
    std::copy_n(row.pattern.begin(), size, chars.begin());
    chars[size++] = 'A';
    chars[size++] = ';';
    ended.key = whole_key(std::string_view(chars.data(), size));
    ended.fit = Fit::whole;
    ended.step = 0;
    return ended;
  }
  // A whole shape that no row fits, written as a raw instruction.
  static constexpr Row raw(std::string_view pattern) {
    Row raw(pattern, Fit::whole, "", "", 0, 0);
    raw.writer = kRaw;
    return raw;
  }
  // Only for the unused places of an array of rows.
  constexpr Row() : Row("A;", Fit::whole, "", "", 0, 0) {}

  // What a statement reads of the row it has found comes first, the key
  // (which the index holds) and the pattern after.
  std::array<uint8_t, 3> fill{};  // operand indexes, or kAtCursor
  uint8_t fill_count;
  uint8_t step;
  uint8_t cursor;  // the cursor an entry row leaves; loop rows leave it as it is (0)
  uint8_t writer;  // the kind of the format's line, or kRaw
  Format format;
  PatternKey key;  // made from the pattern and its fit
  std::string_view pattern;
  Fit fit;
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

// "A;" after a step ends the statement: it is taken before the search,
// which leaves it out (with the cursor at 1 it is passed over). It is the
// one loop row held so.
constexpr const Row& kEndRow = kLoopRows[0];
constexpr bool only_the_end_row_after_step() {
  for (std::size_t i = 0; i < std::size(kLoopRows); ++i)
    if ((kLoopRows[i].fit == Fit::whole_after_step) != (i == 0)) return false;
  return true;
}
static_assert(only_the_end_row_after_step());

// A table's rows, every row with a step preceded by its ended row: the
// commonest statements ("ax=bx;") are then one row, with no pass of the
// loop to find the end. Placed just before the row it comes from, an ended
// row fits only shapes that this row is the first to fit.
template <std::size_t N>
struct EndedTable {
  constexpr explicit EndedTable(const Row (&table)[N]) {
    for (const Row& row : table) {
      if (row.step != 0) rows[size++] = Row::ended(row);
      rows[size++] = row;
    }
  }
  constexpr std::array<std::span<const Row>, 1> tables() const { return {std::span<const Row>(rows.data(), size)}; }

  std::array<Row, 2 * N> rows{};
  std::size_t size = 0;
};
constexpr EndedTable kEntryTable{kEntryRows};
constexpr EndedTable kLoopTable{kLoopRows};

// Every key holds at least "A" and two more bytes (a whole pattern of two
// chars ends in the zero past it): these three pick the bucket; of 128
// buckets, few are shared by rows that begin otherwise.
constexpr uint64_t kBucketChars = mask_of_first(3);
constexpr RowIndex<Row, kEntryTable.rows.size(), 7> kEntryIndex{kEntryTable.tables(), kBucketChars};
constexpr RowIndex<Row, kLoopTable.rows.size(), 7> kLoopIndex{kLoopTable.tables(), kBucketChars, 1};

// A chained assignment is led by "A=A=", the set on a condition by "A=".
constexpr PatternKey kChainKey = beginning_key("A=A=");
constexpr PatternKey kSetKey = beginning_key("A=");

// Shapes that no row fits, common enough to be found whole as well: the
// instructions written as they are ("nop;", "mov ax,bx;", "out dx,al;").
constexpr Row kRawRows[] = {Row::raw("A;"), Row::raw("A,A;"), Row::raw("A,A,A;")};

// The raw row of a shape that is one, or null.
constexpr const Row* raw_row(uint64_t word) {
  for (const Row& row : kRawRows)
    if (row.key.chars == word) return &row;
  return nullptr;
}

// The first row that the word of a whole shape takes, as the search below
// finds it, or its raw row when no row fits it; null for a chain, for a
// shape that may be a set on a condition, and for any other.
constexpr const Row* first_row(uint64_t word) {
  if (kChainKey.fits(word)) return nullptr;
  if (const Row* row = kEntryIndex.find(word)) return row;
  if (kSetKey.fits(word)) return nullptr;
  if (const Row* row = kLoopIndex.find(word)) return row;
  return raw_row(word);
}
constexpr bool no_row_fits_a_raw_row() {
  for (const Row& row : kRawRows)
    if (first_row(row.key.chars) != &row) return false;
  return true;
}
static_assert(no_row_fits_a_raw_row());

// The commonest statements ("ax=bx;", "ax+;", "si-di?", "nop;") are whole
// shapes of one row: found in one probe, they skip the chain test and the search.
constexpr std::array<std::span<const Row>, 3> kAllTables = {kEntryTable.tables()[0], kLoopTable.tables()[0],
                                                            std::span<const Row>(kRawRows)};
constexpr WholeShapes<Row, 8> kWholeShapes{kAllTables, first_row};

// The operand that fill i of the row names, the cursor standing where it does.
FormatValue fill_value(const Translator& t, const Row& row, std::size_t cursor, std::size_t i) {
  return t.statement.operands[row.fill[i] == Row::kAtCursor ? cursor : row.fill[i]].value();
}

// Writes a row's line of the kind, each operand taken where the line has it.
template <std::size_t Kind>
void write_row(Translator& t, const Row& row, std::size_t cursor) {
  write_line_of_values<Kind>(t.main_text, row.format,
                             [&](std::size_t i) { return fill_value(t, row, cursor, i); });
}

// A raw row's line: the statement's tokens as they are.
void write_raw_row(Translator& t, const Row&, std::size_t) { t.append_raw_instruction(); }

// The row writers of the kinds of line, in their order, then the raw row's.
using RowWriter = void (*)(Translator& t, const Row& row, std::size_t cursor);
constexpr auto kRowWriters = []<std::size_t... Kind>(std::index_sequence<Kind...>) {
  return std::array<RowWriter, sizeof...(Kind) + 1>{&write_row<Kind>..., &write_raw_row};
}(std::make_index_sequence<std::size(kLineKinds)>{});
static_assert(Row::kRaw == kRowWriters.size() - 1);

// Appends the row's line, the cursor standing where it does.
void append_row(Translator& t, const Row& row, std::size_t cursor) { kRowWriters[row.writer](t, row, cursor); }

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
bool append_set_on_condition(Translator& t, uint64_t word) {
  const Shape& shape = t.statement.shape;
  if (!kSetKey.fits(word) || !shape.ends_with(';')) return false;
  std::string_view suffix = condition_suffix(shape.substr(2, shape.size() - 3), false);
  if (suffix.empty()) return false;
  append_format(t.main_text, kSetOnCondition, {suffix, t.statement.operands[0].value()});
  return true;
}

// The first row of a shape not found whole: a chain first, then the entry
// rows, the set on a condition, and the loop's first pass, with no step.
// Null when the statement has been written, as a raw instruction when no
// row fits. Never inlined, so that a whole shape saves no registers for it.
[[gnu::noinline]] const Row* search_first_row(Translator& t, uint64_t word) {
  const Shape& shape = t.statement.shape;
  if (kChainKey.fits(word)) {
    if (take_chained_assignment(t)) return nullptr;
    word = shape_word(shape, 0);  // the chain has cut the shape
  }
  const Row* row = kEntryIndex.find(word);
  if (row != nullptr) return row;
  if (append_set_on_condition(t, word)) {
    t.finish_statement();
    return nullptr;
  }
  row = kLoopIndex.find(word);
  if (row == nullptr) t.write_raw_instruction();
  return row;
}

}  // namespace

// The word of the shape decides every row: a whole shape of one row first,
// else a chain, then the entry rows (or the set on a condition, or the
// loop's first pass, with no step), then the operator loop, whose passes
// each begin after a step. When no loop row fits, a statement with nothing
// consumed is a raw instruction, any other one error 2.
void translate_operand_first(Translator& t) {
  const Shape& shape = t.statement.shape;
  uint64_t word = shape_word(shape, 0);
  const Row* row = kWholeShapes.find(word);
  if (row == nullptr) row = search_first_row(t, word);
  if (row == nullptr) return;
  std::size_t position = 0;
  std::size_t cursor = 1;
  for (;;) {
    append_row(t, *row, cursor);
    if (row->step == 0) return t.finish_statement();
    position += row->step;
    if (row->cursor != 0) cursor = row->cursor;
    ++cursor;
    word = shape_word(shape, position);
    if (kEndRow.key.fits(word)) return t.finish_statement();
    row = kLoopIndex.find(word);
    if (row == nullptr) t.fail();
  }
}

}  // namespace vask
