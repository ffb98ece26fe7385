// Operator-first statements: the lead character selects a group of whole-shape rows.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/format.h"
#include "translate/translator.h"
#include "translate/families.h"
#include "translate/jumps.h"
#include "translate/patterns.h"
#include "translate/row_forms.h"

namespace vask {
namespace {

// A jump statement's translation, which takes the statement over from its row.
using Jump = void (*)(Translator&);

// One row: the whole shape it fits, and either the line it appends (a format
// and the operands that fill its "%s" in order, as digits) or the jump that
// takes the statement over.
struct Row {
  constexpr Row(std::string_view pattern, Format format, std::string_view fills = "")
      : format(format), pattern(pattern) {
    if (fills.size() > fill.size()) throw "a row fills at most two values";
    if (fills.size() != format.conversions() || !format.has_kind_writer())
      throw "a row fills every conversion of a line of a kind that has a writer";
    for (std::size_t i = 0; i < fills.size(); ++i) fill[i] = static_cast<uint8_t>(fills[i] - '0');
  }
  constexpr Row(std::string_view pattern, Jump jump) : jump(jump), pattern(pattern) {}

  Jump jump = nullptr;
  std::array<uint8_t, 2> fill{};  // operand indexes; operand 0 past the fills
  Format format = "";
  std::string_view pattern;
};

// "!": software interrupts and the interrupt flag.
constexpr Row kInterruptRows[] = {
    {"!A;", "\tint %s\n", "0"},
    {"!+;", "\tsti\n"},
    {"!-;", "\tcli\n"},
    {"!.=;", "\tiret\n"},
    {"!+-;", "\tinto\n"},
};

// "\"": ASCII adjustments; the last two write their opcodes as data bytes with the base.
constexpr Row kAsciiAdjustRows[] = {
    {"\"*;", "\taam\n"},
    {"\"+;", "\taaa\n"},
    {"\"-;", "\taas\n"},
    {"\"/;", "\taad\n"},
    {"\"*A;", "\tdb 0D4h, %s\n", "0"},
    {"\"/A;", "\tdb 0D5h, %s\n", "0"},
};

// "&": carry clear and clearing an operand.
constexpr Row kClearRows[] = {
    {"&&A;", conditional_jump_to_target},
    {"&&;", conditional_jump_to_end},
    {"&;", "\tclc\n"},
    {"&A;", "\tsub %s,%s\n", "00"},
};

// "'": decimal adjustments.
constexpr Row kDecimalAdjustRows[] = {
    {"'+;", "\tdaa\n"},
    {"'-;", "\tdas\n"},
};

// "*": one-operand multiply, sign extension and the string instructions without prefix.
constexpr Row kStringRows[] = {
    {"**A;", "\tmul %s\n", "0"},
    {"*A;", "\timul %s\n", "0"},
    {"*;", "\tcbw\n"},
    {"**;", "\tcwd\n"},
    {"****;", "\tcdq\n"},
    {"*=;", "\tstosb\n"},
    {"**=;", "\tstosw\n"},
    {"****=;", "\tstosd\n"},
    {"*=*;", "\tmovsb\n"},
    {"**=**;", "\tmovsw\n"},
    {"****=****;", "\tmovsd\n"},
    {"*-?", "\tscasb\n"},
    {"**-?", "\tscasw\n"},
    {"****-?", "\tscasd\n"},
    {"*-*?", "\tcmpsb\n"},
    {"**-**?", "\tcmpsw\n"},
    {"****-****?", "\tcmpsd\n"},
    {"*=@;", "\tinsb\n"},
    {"**=@@;", "\tinsw\n"},
    {"****=@@@@;", "\tinsd\n"},
    {"**=@;", "\tinsw\n"},
    {"****=@;", "\tinsd\n"},
    {"*A=;", "\tstos %s\n", "0"},
    {"*A=*A;", "\tmovs %s,%s\n", "01"},
    {"*A-?", "\tscas %s\n", "0"},
    {"*A-*A?", "\tcmps %s,%s\n", "01"},
    {"*A=@;", "\tins %s\n", "0"},
};

// "+": direction flag clear.
constexpr Row kDirectionClearRows[] = {
    {"++A;", conditional_jump_to_target},
    {"+-A;", conditional_jump_to_target},
    {"++;", conditional_jump_to_end},
    {"+-;", conditional_jump_to_end},
    {"+;", "\tcld\n"},
};

// "-": direction flag set, sign change and the counted loops.
constexpr Row kDirectionSetRows[] = {
    {"--A;", conditional_jump_to_target},
    {"-+A;", conditional_jump_to_target},
    {"--;", conditional_jump_to_end},
    {"-+;", conditional_jump_to_end},
    {"-;", "\tstd\n"},
    {"-A;", "\tneg %s\n", "0"},
    {"-.A;", "\tloop %s\n", "0"},
    {"-==A;", "\tloopz %s\n", "0"},
    {"-<>A;", "\tloopnz %s\n", "0"},
};

// ".": jumps, return, wait and halt; every other shape is a long conditional jump.
constexpr Row kJumpRows[] = {
    {".A;", dot_jump},
    {"..A;", dot_jump},
    {".;", dot_jump},
    {"..;", dot_jump},
    {".=;", "\tret\n"},
    {".=A;", "\tret %s\n", "0"},
    {"...;", "\twait\n"},
    {"....;", "\thlt\n"},
};

// "/": one-operand divide.
constexpr Row kDivideRows[] = {
    {"//A;", "\tdiv %s\n", "0"},
    {"/A;", "\tidiv %s\n", "0"},
};

// "<": the repeat-prefixed string instructions.
constexpr Row kRepeatRows[] = {
    {"<<A;", conditional_jump_to_target},
    {"<<=A;", conditional_jump_to_target},
    {"<A;", conditional_jump_to_target},
    {"<=A;", conditional_jump_to_target},
    {"<>A;", conditional_jump_to_target},
    {"<<;", conditional_jump_to_end},
    {"<<=;", conditional_jump_to_end},
    {"<;", conditional_jump_to_end},
    {"<=;", conditional_jump_to_end},
    {"<>;", conditional_jump_to_end},
    {"<>=*;", "\trep lodsb\n"},
    {"<>=**;", "\trep lodsw\n"},
    {"<>=****;", "\trep lodsd\n"},
    {"<>*=;", "\trep stosb\n"},
    {"<>**=;", "\trep stosw\n"},
    {"<>****=;", "\trep stosd\n"},
    {"<>*=*;", "\trep movsb\n"},
    {"<>**=**;", "\trep movsw\n"},
    {"<>****=****;", "\trep movsd\n"},
    {"<>*-?", "\trepne scasb\n"},
    {"<>**-?", "\trepne scasw\n"},
    {"<>****-?", "\trepne scasd\n"},
    {"<>*-*?", "\trepne cmpsb\n"},
    {"<>**-**?", "\trepne cmpsw\n"},
    {"<>****-****?", "\trepne cmpsd\n"},
    {"<>*=@;", "\trep insb\n"},
    {"<>**=@@;", "\trep insw\n"},
    {"<>****=@@@@;", "\trep insd\n"},
    {"<>@=*;", "\trep outsb\n"},
    {"<>@@=**;", "\trep outsw\n"},
    {"<>@@@@=****;", "\trep outsd\n"},
    {"<>=*A;", "\trep lods %s\n", "0"},
    {"<>*A=;", "\trep stos %s\n", "0"},
    {"<>*A=*A;", "\trep movs %s,%s\n", "01"},
    {"<>*A-?", "\trepne scas %s\n", "0"},
    {"<>*A-*A?", "\trepne cmps %s,%s\n", "01"},
    {"<>*A=@;", "\trep ins %s\n", "0"},
    {"<>@=*A;", "\trep outs %s\n", "0"},
};

// "=": call, flag loads, input, load string and the repeat-while-equal compares,
// tested after the push chain.
constexpr Row kLoadRows[] = {
    {"==A;", conditional_jump_to_target},
    {"=<<A;", conditional_jump_to_target},
    {"=>>A;", conditional_jump_to_target},
    {"=<A;", conditional_jump_to_target},
    {"=>A;", conditional_jump_to_target},
    {"==;", conditional_jump_to_end},
    {"=<<;", conditional_jump_to_end},
    {"=<;", conditional_jump_to_end},
    {"=>>;", conditional_jump_to_end},
    {"=>;", conditional_jump_to_end},
    {"=.A;", call_label},
    {"=??;", "\tpushf\n"},
    {"=????;", "\tpushfd\n"},
    {"=?;", "\tlahf\n"},
    {"=;", "\tdb 0D6h\n"},  // sets al from the carry flag
    {"=@;", "\tin al,dx\n"},
    {"=@@;", "\tin ax,dx\n"},
    {"=@@@@;", "\tin eax,dx\n"},
    {"=@A;", "\tin al,%s\n", "0"},
    {"=@@A;", "\tin ax,%s\n", "0"},
    {"=@@@@A;", "\tin eax,%s\n", "0"},
    {"=*;", "\tlodsb\n"},
    {"=**;", "\tlodsw\n"},
    {"=****;", "\tlodsd\n"},
    {"=*A;", "\tlods %s\n", "0"},
    {"==*-?", "\trepe scasb\n"},
    {"==**-?", "\trepe scasw\n"},
    {"==****-?", "\trepe scasd\n"},
    {"==*-*?", "\trepe cmpsb\n"},
    {"==**-**?", "\trepe cmpsw\n"},
    {"==****-****?", "\trepe cmpsd\n"},
    {"==*A-?", "\trepe scas %s\n", "0"},
    {"==*A-*A?", "\trepe cmps %s,%s\n", "01"},
};

// ">": table lookup.
constexpr Row kTableLookupRows[] = {
    {">>A;", conditional_jump_to_target},
    {">>=A;", conditional_jump_to_target},
    {">A;", conditional_jump_to_target},
    {">=A;", conditional_jump_to_target},
    {">>;", conditional_jump_to_end},
    {">>=;", conditional_jump_to_end},
    {">;", conditional_jump_to_end},
    {">=;", conditional_jump_to_end},
    {"><;", "\txlatb\n"},
    {"><A;", "\txlat %s\n", "0"},
};

// "?": flag stores and the jumps on a zero count.
constexpr Row kFlagStoreRows[] = {
    {"?==;", jump_on_zero_count_to_end},
    {"?=;", "\tsahf\n"},
    {"?==A;", "\tjcxz %s\n", "0"},
    {"?\?=;", "\tpopf\n"},  // "\?": "??=" would read as a trigraph
    {"???\?=;", "\tpopfd\n"},
};

// "@": output.
constexpr Row kOutputRows[] = {
    {"@=;", "\tout dx,al\n"},
    {"@@=;", "\tout dx,ax\n"},
    {"@@@@=;", "\tout dx,eax\n"},
    {"@A=;", "\tout %s,al\n", "0"},
    {"@@A=;", "\tout %s,ax\n", "0"},
    {"@@@@A=;", "\tout %s,eax\n", "0"},
    {"@=*;", "\toutsb\n"},
    {"@@=**;", "\toutsw\n"},
    {"@@@@=****;", "\toutsd\n"},
    {"@=*A;", "\touts %s\n", "0"},
};

// "^": carry complement and one's complement.
constexpr Row kComplementRows[] = {
    {"^;", "\tcmc\n"},
    {"^A;", "\tnot %s\n", "0"},
};

// "|": carry set.
constexpr Row kCarrySetRows[] = {
    {"||A;", conditional_jump_to_target},
    {"||;", conditional_jump_to_end},
    {"|;", "\tstc\n"},
};

// A group: the lead character that selects it, and its rows.
struct Group {
  char lead;
  std::span<const Row> rows;
};

// The 16 groups with rows; ";", the empty statement, has none.
constexpr Group kGroups[] = {
    {'!', kInterruptRows},
    {'"', kAsciiAdjustRows},
    {'&', kClearRows},
    {'\'', kDecimalAdjustRows},
    {'*', kStringRows},
    {'+', kDirectionClearRows},
    {'-', kDirectionSetRows},
    {'.', kJumpRows},
    {'/', kDivideRows},
    {'<', kRepeatRows},
    {'=', kLoadRows},
    {'>', kTableLookupRows},
    {'?', kFlagStoreRows},
    {'@', kOutputRows},
    {'^', kComplementRows},
    {'|', kCarrySetRows},
};

// Every pattern of a group begins with its lead, and no two groups have one
// lead: a whole shape can then be a row of its own first char's group only.
constexpr bool groups_are_led_apart() {
  for (std::size_t g = 0; g < std::size(kGroups); ++g) {
    for (const Row& row : kGroups[g].rows)
      if (row.pattern[0] != kGroups[g].lead) return false;
    for (std::size_t other = 0; other < g; ++other)
      if (kGroups[other].lead == kGroups[g].lead) return false;
  }
  return true;
}
static_assert(groups_are_led_apart());

constexpr std::size_t kRowCount = [] {
  std::size_t count = 0;
  for (const Group& group : kGroups) count += group.rows.size();
  return count;
}();

// Every row under the key of its whole pattern, a group after the other.
using Entry = KeyedValue<2, const Row*>;
constexpr auto kEntries = [] {
  std::array<Entry, kRowCount> entries{};
  std::size_t size = 0;
  for (const Group& group : kGroups)
    for (const Row& row : group.rows) entries[size++] = {whole_key<2>(row.pattern), &row};
  return entries;
}();
constexpr PatternIndex<2, const Row*, kRowCount, 8> kRowIndex{kEntries, ~uint64_t{0}, nullptr};

// Appends the row's line.
void write_row(Translator& t, const Row& row) {
  const auto& operands = t.statement.operands;
  const FormatValue values[] = {operands[row.fill[0]].text(), operands[row.fill[1]].text()};
  row.format.write(t.main_text, values);
}

// Appends the row's line and finishes, as emit_one and emit_two do, or
// hands the statement to the row's jump.
void apply_row(Translator& t, const Row& row) {
  if (row.jump != nullptr) return row.jump(t);
  write_row(t, row);
  t.finish_statement();
}

// The line of a push chain.
constexpr Format kPush = "\tpush %s\n";

// "=A=A...;": one push per pair, operands in order; anything but ";" after the
// pairs is error 2. The pairs end at the statement end at the latest.
void write_push_chain(Translator& t) {
  const Statement& s = t.statement;
  std::size_t pairs = 0;
  while (s.shape[2 * pairs] == '=' && s.shape[2 * pairs + 1] == 'A')
    append_format(t.main_text, kPush, {s.operands[pairs++].text()});
  if (s.shape[2 * pairs] != ';') t.fail();
  t.finish_statement();
}

constexpr PatternKey<1> kPushChainKey = beginning_key("=A");

}  // namespace

void translate_operator_first(Translator& t) {
  const Shape& shape = t.statement.shape;
  char lead = shape.front();
  if (lead == ';') return t.finish_statement();  // the empty statement writes nothing
  ShapeWords<2> words = two_shape_words(shape);
  if (lead == '=' && kPushChainKey.fits({words[0]})) return write_push_chain(t);
  if (const Row* row = kRowIndex.find(words); row != nullptr) return apply_row(t, *row);
  // The "." group's last two rows take every other shape: a long conditional jump.
  if (lead == '.')
    return shape.find('A') != Shape::npos ? conditional_jump_to_target(t)
                                          : conditional_jump_to_end(t);
  t.fail();  // no row of the group fits, or the lead is none of the 17
}


// The rows that write a line, group after group; the jump rows are listed by jumps.cpp.
void list_operator_first_rows(const RowVisitor& visit) {
  for (const Group& group : kGroups)
    for (const Row& row : group.rows)
      if (row.jump == nullptr)
        visit(row.pattern, format_text(row.format), std::span<const uint8_t>(row.fill.data(), row.format.conversions()),
              RowRole::alone);
  visit("=A;", format_text(kPush), std::array<uint8_t, 1>{0}, RowRole::alone);  // a push chain of one
}

}  // namespace vask
