#include "vaskify/reading.h"

#include <algorithm>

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
    regions_.push_back(static_cast<int>(region_in_macro_.size()));
    region_in_macro_.push_back(macro || outer_in_macro);
    if (macro && word != "%rep") {
      std::size_t at = line.code.find_first_not_of(" \t", word.size());
      if (at != std::string::npos) macro_names_.push_back(line.code.substr(at, line.code.find_first_of(" \t", at) - at));
    }
  } else if (word.starts_with("%el")) {
    bool in_macro = region_in_macro_[static_cast<std::size_t>(regions_.back())];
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
  if (names.size() != 1 || names[0] != target) return {};
  jump.target = full_name(target);
  return jump;
}

ReadLine LineReader::read(std::string_view text) {
  ReadLine read;
  read.line = parse_line(text, macro_names_);
  AsmLine& line = read.line;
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
  if (!own.empty()) read.label = full_name(own);
  std::string_view code = line.text;
  if (line.has_comment) code = code.substr(0, code.size() - line.comment.size() - 1);
  for (std::string_view name : names_in(code)) {
    read.names.push_back(full_name(name));
    if (is_local_name(name)) read.locals.push_back(read.names.back());
  }
  read.jump = jump_of(line);
  return read;
}

namespace {

// The two places of a name in the tables.
std::pair<std::size_t, std::size_t> slots_of(const std::string& name, std::size_t slots) {
  uint64_t hash = std::hash<std::string>{}(name);
  uint64_t mixed = (hash ^ (hash >> 29)) * 0xbf58476d1ce4e5b9u;
  return {hash % slots, (mixed ^ (mixed >> 32)) % slots};
}

uint32_t line_slot(uint64_t index) { return static_cast<uint32_t>(std::min<uint64_t>(index, 0xfffffffeu) + 1); }

}  // namespace

LabelTable::LabelTable()
    : counts_{std::vector<uint16_t>(kSlots), std::vector<uint16_t>(kSlots)}, definitions_(kSlots), jumps_(kSlots) {}

void LabelTable::add(const ReadLine& read, uint64_t index) {
  for (const std::string& name : read.names) {
    auto [first, second] = slots_of(name, kSlots);
    if (counts_[0][first] != 0xffff) ++counts_[0][first];
    if (counts_[1][second] != 0xffff) ++counts_[1][second];
  }
  if (!read.label.empty()) {
    uint32_t& line = definitions_[slots_of(read.label, kSlots).first];
    line = std::max(line, line_slot(index));
  }
  if (read.jump.kind != JumpKind::none) {
    uint32_t& line = jumps_[slots_of(read.jump.target, kSlots).first];
    line = std::max(line, line_slot(index));
  }
}

int LabelTable::uses(const std::string& label) const {
  auto [first, second] = slots_of(label, kSlots);
  return std::min(counts_[0][first], counts_[1][second]) - 1;
}

uint64_t LabelTable::last_definition(const std::string& label) const {
  uint32_t line = definitions_[slots_of(label, kSlots).first];
  return line == 0 ? 0 : line - 1;
}

uint64_t LabelTable::last_jump(const std::string& label) const {
  uint32_t line = jumps_[slots_of(label, kSlots).first];
  return line == 0 ? 0 : line - 1;
}

}  // namespace vaskify
