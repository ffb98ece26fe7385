/*
 * Reads assembly lines one after the other and sums up their names in hashed tables. Each line is
 * parsed, then moves the preprocessor branch and the scope on, and only then are its names
 * completed and its jump recognised, so read must see the lines in file order. The tables take
 * these results and answer with bounds, not exact facts: counts and last lines can come out too
 * high where names collide.
 */
#include "vaskify/reading.h"

#include <algorithm>
#include <array>

#include "vaskify/statements.h"

namespace vaskify {

std::string LineReader::full_name(std::string_view name) const {
  return is_local_name(name) ? scope_ + std::string(name) : std::string(name);
}

// Notes the branches of %if and the bodies of %macro and %rep: a block never
// leaves the one it begins in; and the macros' names, whose uses are kept.
void LineReader::follow_preprocessor(const AsmLine& line) {
  std::string word = lower(line.code.substr(0, line.code.find_first_of(" \t")));
  bool macro = word == "%macro" || word == "%imacro" || word == "%rep";
  if (word.starts_with("%if") || macro) {
    bool outer_in_macro = region_in_macro_[static_cast<std::size_t>(regions_.back())];
    // The new id is the size before the push below, so it indexes its own entry there, and no id
    // is used twice.
    regions_.push_back(static_cast<int>(region_in_macro_.size()));
    region_in_macro_.push_back(macro || outer_in_macro);
    if (macro && word != "%rep") {
      std::size_t at = line.code.find_first_not_of(" \t", word.size());
      if (at != std::string::npos) macro_names_.push_back(line.code.substr(at, line.code.find_first_of(" \t", at) - at));
    }
  } else if (word.starts_with("%el")) {
    bool in_macro = region_in_macro_[static_cast<std::size_t>(regions_.back())];
    // %else takes a fresh id at the same depth: with 0 outside, %if is 1, %else is 2, and %endif
    // returns to 0. One %endif thus closes them all, and the lines around the %if share a region.
    regions_.back() = static_cast<int>(region_in_macro_.size());
    region_in_macro_.push_back(in_macro);
  } else if ((word == "%endif" || word == "%endmacro" || word == "%endm" || word == "%endrep") && regions_.size() > 1) {
    regions_.pop_back();
  }
}

Jump LineReader::jump_of(const AsmLine& line) const {
  const Instruction& in = line.instruction;
  if (line.kind != LineKind::instruction || in.words.size() != 1 || in.operands.size() != 1) return {};
  const std::string& word = in.words[0];
  Jump jump;
  if (word == "jmp") jump.kind = JumpKind::jmp;
  else if (word == "loop") jump.kind = JumpKind::loop;
  else if (word == "loopz") jump.kind = JumpKind::loopz;
  else if (word == "loopnz") jump.kind = JumpKind::loopnz;
  else if (word == "jcxz") jump.kind = JumpKind::jcxz;
  else if (word.size() > 1 && word[0] == 'j' && !condition_for(word.substr(1), false).empty())
    jump.kind = JumpKind::conditional;
  else return {};
  std::string target = in.operands[0];
  for (std::string_view qualifier : {"short ", "near "})
    if (lower(target).starts_with(qualifier)) {
      jump.qualifier = std::string(qualifier.substr(0, qualifier.size() - 1));
      target = target.substr(qualifier.size());
    }
  std::vector<std::string_view> names = names_in(target);
  // The name must be the whole operand: table+2 is more than a label and gives no jump.
  if (names.size() != 1 || names[0] != target) return {};
  jump.target = full_name(target);
  return jump;
}

ReadLine LineReader::read(std::string_view text) {
  ReadLine read;
  read.line = parse_line(text, macro_names_);
  AsmLine& line = read.line;
  // Set before the preprocessor check, so a continued line that starts like %if opens no region.
  if (continued_) line.kind = LineKind::continued;
  continued_ = line.continues || (continued_ && !line.text.empty() && line.text.back() == '\\');
  if (line.kind == LineKind::preprocessor) follow_preprocessor(line);
  read.region = regions_.back();
  read.in_macro = region_in_macro_[static_cast<std::size_t>(read.region)];
  const std::string& own = !line.label.empty() ? line.label : line.data_label;
  if (!own.empty() && !is_local_name(own) && !own.starts_with("..@")) {
    scope_ = own;
    read.starts_scope = true;
  }
  // The scope has moved on by now, so in "main: jmp .x" the jump's target is main.x.
  if (!own.empty()) read.label = full_name(own);
  std::string_view code = line.text;
  if (line.has_comment) code = code.substr(0, code.size() - line.comment.size() - 1);
  for (std::string_view name : names_in(code)) {
    // The label being defined is among these names too, which is why uses takes one off.
    read.names.push_back(full_name(name));
    if (is_local_name(name)) read.locals.push_back(read.names.back());
  }
  read.jump = jump_of(line);
  return read;
}

namespace {

// The places of a name in the rows of the tables.
std::array<std::size_t, 3> slots_of(const std::string& name, std::size_t slots) {
  uint64_t hash = std::hash<std::string>{}(name);
  std::array<std::size_t, 3> places{};
  for (std::size_t row = 0; row < places.size(); ++row) {
    // Each row mixes the hash further, so two names that share a place in one row rarely share it
    // in the others.
    hash = (hash ^ (hash >> 31)) * 0xbf58476d1ce4e5b9u;
    hash ^= hash >> 27;
    places[row] = static_cast<std::size_t>(hash % slots);
  }
  return places;
}

// Indexes are stored one higher, so that 0 means no line; the cap keeps the addition from
// overflowing 32 bits.
uint32_t line_slot(uint64_t index) { return static_cast<uint32_t>(std::min<uint64_t>(index, 0xfffffffeu) + 1); }

}  // namespace

LabelTable::LabelTable()
    : counts_{std::vector<uint8_t>(kSlots), std::vector<uint8_t>(kSlots), std::vector<uint8_t>(kSlots)},
      definitions_{std::vector<uint32_t>(kSlots), std::vector<uint32_t>(kSlots)},
      jumps_{std::vector<uint32_t>(kSlots), std::vector<uint32_t>(kSlots)} {}

void LabelTable::count_names(const ReadLine& read) {
  for (const std::string& name : read.names) {
    std::array<std::size_t, kRows> places = slots_of(name, kSlots);
    // Stopping at 255 keeps the byte from wrapping to 0, which would make a busy label look
    // unused.
    for (std::size_t row = 0; row < kRows; ++row)
      if (counts_[row][places[row]] != 0xff) ++counts_[row][places[row]];
  }
}

void LabelTable::add(const ReadLine& read, uint64_t index) {
  count_names(read);
  if (!read.label.empty()) note_line(definitions_, read.label, index);
  if (read.jump.kind != JumpKind::none) note_line(jumps_, read.jump.target, index);
}

// Collisions only add, so the smallest of the rows is nearest the truth. A label defined once and
// jumped to once has 2 and gives 1; a name never seen can give -1.
int LabelTable::uses(const std::string& label) const {
  std::array<std::size_t, kRows> places = slots_of(label, kSlots);
  int count = 0xff;
  for (std::size_t row = 0; row < kRows; ++row) count = std::min<int>(count, counts_[row][places[row]]);
  return count - 1;
}

void LabelTable::note_line(std::vector<uint32_t> (&rows)[2], const std::string& name, uint64_t index) {
  std::array<std::size_t, kRows> places = slots_of(name, kSlots);
  for (std::size_t row = 0; row < 2; ++row) rows[row][places[row]] = std::max(rows[row][places[row]], line_slot(index));
}

// Each row keeps the latest line of the names sharing a place, so the smaller value is the tighter
// bound. 0 comes back both for index 0 and for a name not seen.
uint64_t LabelTable::line_in(const std::vector<uint32_t> (&rows)[2], const std::string& name) {
  std::array<std::size_t, kRows> places = slots_of(name, kSlots);
  uint32_t line = std::min(rows[0][places[0]], rows[1][places[1]]);
  return line == 0 ? 0 : line - 1;
}

uint64_t LabelTable::last_definition(const std::string& label) const { return line_in(definitions_, label); }

uint64_t LabelTable::last_jump(const std::string& label) const { return line_in(jumps_, label); }

}  // namespace vaskify
