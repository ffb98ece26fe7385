#include "vaskify/convert.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace vaskify {
namespace {

// The longest line vask reads as one: 299 bytes with the line end.
constexpr std::size_t kLongestLine = 298;

// A jump to a label, as the blocks see it.
enum class JumpKind { none, conditional, jmp, loop, loopz, loopnz, jcxz };

struct Jump {
  JumpKind kind = JumpKind::none;
  std::string target;     // the label's full name ("main.done" for ".done")
  std::string qualifier;  // "", "short" or "near"
};

// The end of an open construct, for the breaks out of it.
struct End {
  std::string label;  // the label there, when it is to be dropped for the end
};

// What is written for a line besides or instead of it.
struct Plan {
  struct Before {
    std::string statement;
    int depth;
    std::string indent;  // the indentation of the block's own jump
  };
  std::vector<Before> before;  // block statements written before the line
  std::string replace;  // a block statement in place of the line's instruction
  bool drop_label = false;
  int depth = 0;
  bool in_block_statement = false;  // the jump is part of a block
};

bool is_vask_label(const std::string& label) {
  return std::all_of(label.begin(), label.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '$' || c == '_';
  });
}

// Whether a column-one text is read by vask as the text it is: no ";" or
// "\" in it, not led by "!", not led by a name and ":" (a label to vask).
bool safe_in_column_one(const std::string& code) {
  if (code.empty() || code.front() == '!' || code.find_first_of(";\\") != std::string::npos) return false;
  std::size_t i = 0;
  while (i < code.size() && (std::isalnum(static_cast<unsigned char>(code[i])) || code[i] == '$' || code[i] == '_')) ++i;
  return i == code.size() || code[i] != ':';
}

class Converter {
 public:
  Converter(const std::vector<std::string>& text, const ConvertOptions& options, Stats& stats)
      : options_(options), stats_(stats) {
    read_lines(text);
  }

  std::string run() {
    structure(0, lines_.size(), 0, {});
    note_jumps();
    return render();
  }

 private:
  void read_lines(const std::vector<std::string>& text);
  void read_names(std::size_t index, const std::string& scope);
  Jump jump_of(const AsmLine& line, const std::string& scope) const;
  std::string full_name(const std::string& name, const std::string& scope) const {
    return is_local_name(name) ? scope + name : name;
  }
  int uses(const std::string& label) const {
    auto count = counts_.find(label);
    auto defs = defs_.find(label);
    return (count == counts_.end() ? 0 : count->second) - (defs == defs_.end() ? 0 : defs->second);
  }
  const std::vector<std::size_t>& sources(const std::string& label) const {
    static const std::vector<std::size_t> none;
    auto found = sources_.find(label);
    return found == sources_.end() ? none : found->second;
  }

  void structure(std::size_t lo, std::size_t hi, int depth, std::vector<End> ends);
  bool try_loop(std::size_t i, std::size_t hi, int depth, const std::vector<End>& ends, std::size_t& next);
  bool try_if(std::size_t i, std::size_t hi, int depth, const std::vector<End>& ends, std::size_t& next);
  bool body_is_closed(std::size_t lo, std::size_t hi) const;
  bool scopes_kept(std::size_t from, std::size_t last, const std::unordered_set<std::string>& own) const;
  bool convert_breaks(std::size_t lo, std::size_t hi, int depth, const std::string& label);
  std::string opening_for(const AsmLine& line);
  std::string closing_for(const AsmLine& line, const Jump& jump);
  std::string break_for(const AsmLine& line, const Jump& jump, int levels);
  bool block_line_is(const std::string& source, std::size_t index, const AsmLine& original);
  void refuse(std::size_t line, const std::string& why) {
    if (reasons_[line].empty()) reasons_[line] = why;
  }
  std::size_t next_code_line(std::size_t from, std::size_t hi) const;
  std::string indent_of(std::size_t i) const { return lines_[i].indent.empty() ? "\t" : lines_[i].indent; }

  void note_jumps();
  std::string render();
  void render_line(std::size_t i, const std::string& statement, std::string& out);
  void render_plain(const AsmLine& line, std::string& out);
  void put(std::string& out, const std::string& text, std::size_t index);

  const ConvertOptions& options_;
  Stats& stats_;
  StatementMaker maker_;
  std::vector<AsmLine> lines_;
  std::vector<Jump> jumps_;
  std::vector<std::string> label_full_;  // the full name of each line's label
  std::vector<int> region_;              // the preprocessor region of each line
  std::vector<bool> region_in_macro_;    // by region: inside a %macro or %rep
  std::vector<std::vector<std::string>> locals_;  // the local names of each line, full
  std::vector<bool> nonlocal_def_;
  std::vector<Plan> plan_;
  std::vector<std::string> reasons_;
  std::unordered_map<std::string, int> counts_, defs_;
  std::unordered_map<std::string, std::vector<std::size_t>> sources_;
  std::unordered_map<std::string, std::size_t> def_line_;
  std::unordered_set<std::string> absorbed_;
};

// Parses every line; counts each name, with its scope, and notes the
// preprocessor regions: a block never leaves the %if branch or the macro it
// begins in.
void Converter::read_lines(const std::vector<std::string>& text) {
  std::vector<std::string> macro_names;
  std::vector<int> stack{0};
  region_in_macro_.push_back(false);
  std::string scope;
  bool continued = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    AsmLine line = parse_line(text[i], macro_names);
    if (continued) line.kind = LineKind::continued;
    continued = line.continues || (continued && !line.text.empty() && line.text.back() == '\\');
    if (line.kind == LineKind::preprocessor) {
      std::string word = lower(line.code.substr(0, line.code.find_first_of(" \t")));
      bool macro = word == "%macro" || word == "%imacro" || word == "%rep";
      if (word.starts_with("%if") || macro) {
        stack.push_back(static_cast<int>(region_in_macro_.size()));
        region_in_macro_.push_back(macro || region_in_macro_[static_cast<std::size_t>(stack[stack.size() - 2])]);
        if (macro && word != "%rep") {
          std::size_t at = line.code.find_first_not_of(" \t", word.size());
          if (at != std::string::npos) macro_names.push_back(line.code.substr(at, line.code.find_first_of(" \t", at) - at));
        }
      } else if (word.starts_with("%el")) {
        bool in_macro = region_in_macro_[static_cast<std::size_t>(stack.back())];
        stack.back() = static_cast<int>(region_in_macro_.size());
        region_in_macro_.push_back(in_macro);
      } else if ((word == "%endif" || word == "%endmacro" || word == "%endm" || word == "%endrep") &&
                 stack.size() > 1) {
        stack.pop_back();
      }
    }
    region_.push_back(stack.back());
    lines_.push_back(std::move(line));
    const AsmLine& added = lines_.back();
    std::string own = !added.label.empty() ? added.label : added.data_label;
    if (!own.empty() && !is_local_name(own) && !own.starts_with("..@")) scope = own;
    nonlocal_def_.push_back(!own.empty() && !is_local_name(own) && !own.starts_with("..@"));
    label_full_.push_back(own.empty() ? "" : full_name(own, scope));
    if (!own.empty()) {
      ++defs_[label_full_.back()];
      def_line_[label_full_.back()] = i;
    }
    read_names(i, scope);
    jumps_.push_back(added.kind == LineKind::instruction ? jump_of(added, scope) : Jump{});
    if (jumps_.back().kind != JumpKind::none) sources_[jumps_.back().target].push_back(i);
  }
  plan_.resize(lines_.size());
  reasons_.resize(lines_.size());
}

// Counts the names of a line's text before its comment, locals under their scope.
void Converter::read_names(std::size_t index, const std::string& scope) {
  const AsmLine& line = lines_[index];
  std::string code = line.has_comment ? line.text.substr(0, line.text.size() - line.comment.size() - 1) : line.text;
  std::vector<std::string> locals;
  for (std::string_view name : names_in(code)) {
    std::string full = full_name(std::string(name), scope);
    ++counts_[full];
    if (is_local_name(name)) locals.push_back(full);
  }
  locals_.push_back(std::move(locals));
}

Jump Converter::jump_of(const AsmLine& line, const std::string& scope) const {
  const Instruction& in = line.instruction;
  if (in.words.size() != 1 || in.operands.size() != 1) return {};
  const std::string& word = in.words[0];
  Jump jump;
  if (word == "jmp") jump.kind = JumpKind::jmp;
  else if (word == "loop") jump.kind = JumpKind::loop;
  else if (word == "loopz") jump.kind = JumpKind::loopz;
  else if (word == "loopnz") jump.kind = JumpKind::loopnz;
  else if (word == "jcxz") jump.kind = JumpKind::jcxz;
  else if (word.size() > 1 && word[0] == 'j' && !maker_.condition_for(word.substr(1), false).empty())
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
  jump.target = full_name(target, scope);
  return jump;
}

std::size_t Converter::next_code_line(std::size_t from, std::size_t hi) const {
  while (from < hi && (lines_[from].kind == LineKind::blank || lines_[from].kind == LineKind::comment)) ++from;
  return from;
}

// Blocks inside [lo, hi) at depth; ends are the labels of the open constructs' ends.
void Converter::structure(std::size_t lo, std::size_t hi, int depth, std::vector<End> ends) {
  for (std::size_t i = lo; i < hi;) {
    plan_[i].depth = depth;
    std::size_t next = i + 1;
    if (!try_loop(i, hi, depth, ends, next)) try_if(i, hi, depth, ends, next);
    i = std::max(next, i + 1);
  }
}

// Whether no label inside [lo, hi) is the target of anything outside it, and
// no preprocessor line would cut the block: its lines one region.
bool Converter::body_is_closed(std::size_t lo, std::size_t hi) const {
  for (std::size_t i = lo; i < hi; ++i) {
    const std::string& label = label_full_[i];
    if (!label.empty() && !plan_[i].drop_label) {
      int inside = 0;
      for (std::size_t source : sources(label)) inside += source >= lo && source < hi;
      if (inside != uses(label)) return false;
    }
    if (lines_[i].kind == LineKind::preprocessor && lower(lines_[i].code).starts_with("%include")) return false;
  }
  return true;
}

// Whether the generated labels, which start a new scope of local labels
// for NASM, leave every local name from the block's first line on to the
// next label of the source's own as it was: none is there but the block's own.
bool Converter::scopes_kept(std::size_t from, std::size_t last, const std::unordered_set<std::string>& own) const {
  for (std::size_t i = from; i < lines_.size(); ++i) {
    if (i > last && nonlocal_def_[i]) return true;
    for (const std::string& name : locals_[i])
      if (!own.contains(name) && !absorbed_.contains(name)) return false;
  }
  return true;
}

// Whether vask writes, as line index of source, the jump of original: the
// same mnemonic, and the same "short" or none (a conditional jump without
// "near" is short where it reaches, with "short" or without).
bool Converter::block_line_is(const std::string& source, std::size_t index, const AsmLine& original) {
  const Written& written = maker_.translated(source);
  if (!written.ok || index >= written.lines.size()) return false;
  Instruction made = parse_instruction(written.lines[index]);
  const Instruction& in = original.instruction;
  if (made.words != in.words || made.operands.size() != 1) return false;
  bool made_short = lower(made.operands[0]).starts_with("short ");
  bool was_short = jumps_[&original - lines_.data()].qualifier == "short";
  return made_short == was_short || (in.words[0] != "jmp" && was_short && !made_short);
}

std::string Converter::opening_for(const AsmLine& line) {
  const std::string& word = line.instruction.words[0];
  std::string statement = word == "jcxz" ? "?<>{" : maker_.condition_for(word.substr(1), true) + "{";
  return block_line_is("\t" + statement + "\n\t};\n", 0, line) ? statement : "";
}

std::string Converter::closing_for(const AsmLine& line, const Jump& jump) {
  std::string statement;
  switch (jump.kind) {
    case JumpKind::conditional: statement = "}" + maker_.condition_for(line.instruction.words[0].substr(1), false) + ";"; break;
    case JumpKind::jmp: statement = "}.;"; break;
    case JumpKind::loop: statement = "}-.;"; break;
    case JumpKind::loopz: statement = "}-==;"; break;
    case JumpKind::loopnz: statement = "}-<>;"; break;
    case JumpKind::jcxz: statement = "}?==;"; break;
    case JumpKind::none: return "";
  }
  return block_line_is("\t{\n\t" + statement + "\n", 1, line) ? statement : "";
}

// The statement that leaves levels constructs more than the innermost.
std::string Converter::break_for(const AsmLine& line, const Jump& jump, int levels) {
  if (levels > 9) return "";
  std::string n = levels == 0 ? "" : std::to_string(levels);
  std::string statement;
  if (jump.kind == JumpKind::conditional) statement = maker_.condition_for(line.instruction.words[0].substr(1), false) + n + ";";
  else if (jump.kind == JumpKind::jmp) statement = (jump.qualifier == "short" ? "." : "..") + n + ";";
  else if (jump.kind == JumpKind::jcxz && levels == 0) statement = "?==;";
  else return "";
  std::string source;
  for (int k = 0; k <= levels; ++k) source += "\t{\n";
  source += "\t" + statement + "\n";
  for (int k = 0; k <= levels; ++k) source += "\t};\n";
  return block_line_is(source, static_cast<std::size_t>(levels) + 1, line) ? statement : "";
}

// Makes every jump to label inside [lo, hi) a break out of the construct at
// depth; false (and nothing changed) when one cannot be.
bool Converter::convert_breaks(std::size_t lo, std::size_t hi, int depth, const std::string& label) {
  if (static_cast<int>(sources(label).size()) != uses(label)) return false;  // a use that is no jump
  std::vector<std::pair<std::size_t, std::string>> breaks;
  for (std::size_t source : sources(label)) {
    if (plan_[source].in_block_statement) continue;
    if (source < lo || source >= hi) return false;
    std::string statement = break_for(lines_[source], jumps_[source], plan_[source].depth - depth - 1);
    if (statement.empty()) return false;
    breaks.emplace_back(source, statement);
  }
  for (auto& [source, statement] : breaks) {
    plan_[source].replace = statement;
    plan_[source].in_block_statement = true;
  }
  return true;
}

// "T: ... jCC T": a loop tested at the bottom, "{" ... "}CC;", with breaks
// to a label just after it.
bool Converter::try_loop(std::size_t i, std::size_t hi, int depth, const std::vector<End>& ends, std::size_t& next) {
  const std::string& label = label_full_[i];
  if (label.empty() || plan_[i].drop_label || lines_[i].kind == LineKind::directive || region_in_macro_[static_cast<std::size_t>(region_[i])]) return false;
  const std::vector<std::size_t>& from = sources(label);
  if (uses(label) != 1 || from.size() != 1 || from[0] <= i || from[0] >= hi) return false;
  std::size_t j = from[0];
  if (region_[j] != region_[i]) return refuse(j, "the loop would cut a preprocessor branch"), false;
  if (!body_is_closed(i + 1, j)) return refuse(j, "a label inside the loop is used from outside it"), false;
  std::string closing = closing_for(lines_[j], jumps_[j]);
  if (closing.empty()) return refuse(j, "no closing form writes this jump"), false;
  std::vector<Plan> saved(plan_.begin() + static_cast<std::ptrdiff_t>(i), plan_.begin() + static_cast<std::ptrdiff_t>(j + 1));
  std::unordered_set<std::string> own{label};
  plan_[i].drop_label = true;
  plan_[i].before.push_back({"{", depth, indent_of(j)});
  plan_[j].replace = closing;
  plan_[j].in_block_statement = true;
  plan_[j].depth = depth;
  // The label right after the loop is its end: the breaks go there.
  std::size_t k = next_code_line(j + 1, hi);
  std::string end_label = k < hi && !label_full_[k].empty() && lines_[k].kind != LineKind::directive &&
                                  region_[k] == region_[i] ? label_full_[k] : "";
  std::vector<End> inner = ends;
  inner.push_back({end_label});
  for (std::size_t b = i; b < j; ++b) plan_[b].depth = depth + 1;
  structure(i, j, depth + 1, inner);
  plan_[j].depth = depth;
  bool end_dropped = !end_label.empty() && uses(end_label) > 0 &&
                     static_cast<int>(sources(end_label).size()) == uses(end_label) &&
                     convert_breaks(i, j, depth, end_label);
  if (end_dropped) {
    plan_[k].drop_label = true;
    own.insert(end_label);
  }
  if (!scopes_kept(i, j, own)) {
    std::copy(saved.begin(), saved.end(), plan_.begin() + static_cast<std::ptrdiff_t>(i));
    if (end_dropped) plan_[k].drop_label = false;
    return refuse(j, "the block's labels would change the scope of a local label"), false;
  }
  absorbed_.insert(own.begin(), own.end());
  next = j + 1;
  return true;
}

// "jCC T ... T:": a skip block; with "jmp E" before T and "E:" further on,
// an else part.
bool Converter::try_if(std::size_t i, std::size_t hi, int depth, const std::vector<End>& ends, std::size_t& next) {
  const Jump& jump = jumps_[i];
  if ((jump.kind != JumpKind::conditional && jump.kind != JumpKind::jcxz) || plan_[i].in_block_statement) return false;
  if (region_in_macro_[static_cast<std::size_t>(region_[i])]) return refuse(i, "the jump is inside a macro"), false;
  if (jump.qualifier == "near") return refuse(i, "a near jump, which no block opening writes"), false;
  auto def = def_line_.find(jump.target);
  if (def == def_line_.end() || defs_[jump.target] != 1) return refuse(i, "label " + jump.target + " is not defined once in the file"), false;
  std::size_t t = def->second;
  if (t <= i) return refuse(i, "the jump goes back"), false;
  if (t >= hi) return refuse(i, "the label lies outside the enclosing block"), false;
  if (region_[t] != region_[i]) return refuse(i, "the block would cut a preprocessor branch"), false;
  if (lines_[t].kind == LineKind::directive) return refuse(i, "the label stands before data"), false;
  if (!body_is_closed(i + 1, t)) return refuse(i, "a label inside the block is used from outside it"), false;
  for (std::size_t source : sources(jump.target))
    if (source < i || source >= t) return refuse(i, "label " + jump.target + " is used " + std::to_string(uses(jump.target)) + " times, also outside the block"), false;
  if (static_cast<int>(sources(jump.target).size()) != uses(jump.target))
    return refuse(i, "label " + jump.target + " is used by more than jumps"), false;
  std::string opening = opening_for(lines_[i]);
  if (opening.empty()) return refuse(i, "no opening form writes this jump"), false;
  // An else part: "jmp E" the last instruction before T, used by nothing else.
  std::size_t k = t;
  while (k > i + 1 && (lines_[k - 1].kind == LineKind::blank || lines_[k - 1].kind == LineKind::comment)) --k;
  --k;
  std::size_t e = 0;
  std::string else_statement;
  if (k > i && uses(jump.target) == 1 && jumps_[k].kind == JumpKind::jmp && label_full_[k].empty()) {
    const std::string& end_label = jumps_[k].target;
    auto end_def = def_line_.find(end_label);
    if (end_def != def_line_.end() && defs_[end_label] == 1 && uses(end_label) == 1 && end_def->second > t &&
        end_def->second < hi && region_[end_def->second] == region_[i] && lines_[end_def->second].kind != LineKind::directive &&
        body_is_closed(t + 1, end_def->second)) {
      else_statement = jumps_[k].qualifier == "short" ? "},{" : "},.{";
      if (block_line_is("\t{\n\t" + else_statement + "\n\t};\n", 1, lines_[k])) e = end_def->second;
    }
  }
  std::size_t last = e != 0 ? e : t;
  std::vector<Plan> saved(plan_.begin() + static_cast<std::ptrdiff_t>(i), plan_.begin() + static_cast<std::ptrdiff_t>(last + 1));
  auto restore = [&] { std::copy(saved.begin(), saved.end(), plan_.begin() + static_cast<std::ptrdiff_t>(i)); };
  std::unordered_set<std::string> own{jump.target};
  plan_[i].replace = opening;
  plan_[i].in_block_statement = true;
  plan_[t].drop_label = true;
  std::vector<End> inner = ends;
  if (e == 0) {
    plan_[t].before.push_back({"};", depth, indent_of(i)});
    inner.push_back({jump.target});
    for (std::size_t b = i + 1; b < t; ++b) plan_[b].depth = depth + 1;
    structure(i + 1, t, depth + 1, inner);
    if (!convert_breaks(i + 1, t, depth, jump.target) || !scopes_kept(i, t, own)) {
      restore();
      return refuse(i, "a jump to the label cannot leave the block, or a local label's scope would change"), false;
    }
  } else {
    const std::string& end_label = jumps_[k].target;
    own.insert(end_label);
    plan_[k].replace = else_statement;
    plan_[k].in_block_statement = true;
    plan_[e].drop_label = true;
    plan_[e].before.push_back({"};", depth, indent_of(i)});
    inner.push_back({end_label});
    for (std::size_t b = i + 1; b < e; ++b) plan_[b].depth = depth + 1;
    structure(i + 1, k, depth + 1, inner);
    plan_[k].depth = depth;
    structure(t, e, depth + 1, inner);
    if (!scopes_kept(i, e, own)) {
      restore();
      return refuse(i, "the block's labels would change the scope of a local label"), false;
    }
  }
  absorbed_.insert(own.begin(), own.end());
  next = e != 0 ? e : t;
  return true;
}

// Tells, for -W, why each conditional jump stayed a jump.
void Converter::note_jumps() {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (jumps_[i].kind == JumpKind::none || jumps_[i].kind == JumpKind::jmp) continue;
    if (plan_[i].in_block_statement) continue;
    std::string why = reasons_[i];
    if (why.empty()) {
      int n = uses(jumps_[i].target);
      why = n > 1 ? "label " + jumps_[i].target + " is used " + std::to_string(n) + " times"
                  : "no block fits the jump and its label";
    }
    if (options_.on_note) options_.on_note({i + 1, "jump to " + jumps_[i].target + " stays a jump: " + why});
  }
}

void Converter::put(std::string& out, const std::string& text, std::size_t index) {
  if (text.size() > kLongestLine)
    throw ConvertError{index + 1, "line of " + std::to_string(text.size()) + " bytes, longer than vask reads"};
  out += text;
  out += '\n';
}

// A line the notation does not say: in column one up to its ";", or as a
// "!" raw line when it holds a ";" or "\", a label, or is continued.
void Converter::render_plain(const AsmLine& line, std::string& out) {
  ++stats_.plain;
  std::size_t index = static_cast<std::size_t>(&line - lines_.data());
  if (line.label.empty() && line.kind != LineKind::continued && !line.continues && safe_in_column_one(line.code)) {
    std::string text = line.code + ";";
    if (line.has_comment) text += line.gap + "\\" + line.comment;
    return put(out, text, index);
  }
  put(out, "!" + line.text, index);
}

void Converter::render_line(std::size_t i, const std::string& statement, std::string& out) {
  const AsmLine& line = lines_[i];
  const Plan& plan = plan_[i];
  std::string indent = (line.indent.empty() ? std::string("\t") : line.indent) + std::string(2 * static_cast<std::size_t>(std::max(plan.depth, 0)), ' ');
  for (const Plan::Before& block : plan.before)
    put(out, block.indent + std::string(2 * static_cast<std::size_t>(block.depth), ' ') + block.statement, i);
  std::string comment = line.has_comment ? (line.gap.empty() ? " " : line.gap) + "\\" + line.comment : "";
  bool label_kept = !line.label.empty() && !plan.drop_label;
  std::string head = !label_kept ? "" : is_vask_label(line.label) ? line.label + ":" : line.label + ":;";
  switch (line.kind) {
    case LineKind::blank:
      return put(out, "", i);
    case LineKind::comment:
      if (line.indent.empty()) return put(out, "!" + line.text, i);
      return put(out, indent + "\\" + line.comment, i);
    case LineKind::label:
      if (!label_kept) {
        if (line.has_comment) put(out, indent + "\\" + line.comment, i);
        return;
      }
      return put(out, head + (line.has_comment ? (line.gap.empty() ? " " : line.gap) + "\\" + line.comment : ""), i);
    case LineKind::instruction:
      if (!statement.empty()) return put(out, head + indent + statement + comment, i);
      if (!label_kept && !line.label.empty()) {
        AsmLine bare = line;
        bare.label.clear();
        bare.text = line.indent + line.code + (line.has_comment ? line.gap + ";" + line.comment : "");
        return render_plain(bare, out);
      }
      return render_plain(line, out);
    default:
      return render_plain(line, out);
  }
}

// Writes every line; runs of instructions that one statement writes are joined.
std::string Converter::render() {
  std::string out;
  stats_.lines = lines_.size();
  for (std::size_t i = 0; i < lines_.size();) {
    const AsmLine& line = lines_[i];
    const Jump& jump = jumps_[i];
    if (line.kind == LineKind::instruction) {
      ++stats_.instructions;
      if (jump.kind != JumpKind::none && jump.kind != JumpKind::jmp) {
        ++stats_.conditional_jumps;
        if (plan_[i].in_block_statement) ++stats_.blocks;
      }
    }
    if (line.kind != LineKind::instruction || !plan_[i].replace.empty()) {
      if (line.kind == LineKind::instruction) ++stats_.statements;
      render_line(i, plan_[i].replace, out);
      ++i;
      continue;
    }
    // The longest run from i that one statement writes.
    std::vector<const Instruction*> run{&line.instruction};
    std::string statement = maker_.statement_for(line.instruction);
    std::size_t j = i + 1;
    while (!statement.empty() && j < lines_.size() && !lines_[j - 1].has_comment && lines_[j].kind == LineKind::instruction &&
           lines_[j].label.empty() && plan_[j].replace.empty() && plan_[j].before.empty() && plan_[j].depth == plan_[i].depth) {
      run.push_back(&lines_[j].instruction);
      std::string joined = maker_.statement_for_run(run);
      if (joined.empty()) {
        run.pop_back();
        break;
      }
      statement = joined;
      ++j;
    }
    if (statement.empty()) {
      render_line(i, "", out);
      ++i;
      continue;
    }
    AsmLine merged = lines_[j - 1];
    std::string head_comment = merged.comment;
    stats_.statements += j - i;
    for (std::size_t k = i + 1; k < j; ++k) {
      ++stats_.instructions;
      if (jumps_[k].kind != JumpKind::none && jumps_[k].kind != JumpKind::jmp) ++stats_.conditional_jumps;
    }
    AsmLine& first = lines_[i];
    first.has_comment = merged.has_comment;
    first.comment = head_comment;
    first.gap = merged.gap;
    render_line(i, statement, out);
    i = j;
  }
  return out;
}

}  // namespace

std::string convert(const std::vector<std::string>& lines, const ConvertOptions& options, Stats& stats) {
  return Converter(lines, options, stats).run();
}

}  // namespace vaskify
