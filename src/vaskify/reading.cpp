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

void LabelTable::add(const ReadLine& read, uint64_t index) {
  for (const std::string& name : read.names) ++counts_[name];
  if (!read.label.empty()) {
    ++definitions_[read.label];
    lines_[read.label] = index;
  }
  if (read.starts_scope) scope_starts_.push_back(index);
  if (read.jump.kind != JumpKind::none) sources_[read.jump.target].push_back(index);
}

void LabelTable::finish(uint64_t line_count) {
  for (const auto& [label, from] : sources_) {
    uint64_t line = 0;
    if (!line_of(label, line)) continue;
    for (uint64_t source : from) {
      uint64_t first = std::min(line, source), last = std::max(line, source);
      auto next = std::upper_bound(scope_starts_.begin(), scope_starts_.end(), last);
      reaches_.emplace_back(first, next == scope_starts_.end() ? line_count : *next);
    }
  }
  std::sort(reaches_.begin(), reaches_.end());
}

uint64_t LabelTable::reach_from(uint64_t line) {
  while (next_reach_ < reaches_.size() && reaches_[next_reach_].first <= line)
    reach_end_ = std::max(reach_end_, reaches_[next_reach_++].second);
  return reach_end_;
}

int LabelTable::uses(const std::string& label) const {
  auto count = counts_.find(label);
  return (count == counts_.end() ? 0 : count->second) - definitions(label);
}

int LabelTable::definitions(const std::string& label) const {
  auto found = definitions_.find(label);
  return found == definitions_.end() ? 0 : found->second;
}

bool LabelTable::line_of(const std::string& label, uint64_t& line) const {
  if (definitions(label) != 1) return false;
  line = lines_.at(label);
  return true;
}

const std::vector<uint64_t>& LabelTable::sources(const std::string& label) const {
  static const std::vector<uint64_t> none;
  auto found = sources_.find(label);
  return found == sources_.end() ? none : found->second;
}

}  // namespace vaskify
