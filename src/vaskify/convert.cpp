#include "vaskify/convert.h"

#include <algorithm>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

#include "vask/limits.h"
#include "vaskify/reading.h"

namespace vaskify {
namespace {

// The longest line vask reads as one, without its LF.
constexpr std::size_t kLongestLine = vask::kPhysicalLineMax - 1;

// A chunk ends where no jump's reach goes on, once it holds this many
// lines, or at the most lines.
constexpr std::size_t kShortestChunk = 64;
constexpr std::size_t kLongestChunk = 8192;

constexpr std::size_t kNone = ~std::size_t{0};

// One else part of a chain: the "jmp E" that ends the part before, the
// label after it, the conditional jump that tests this part (kNone for a
// plain else), and the statement written for them.
struct ChainPart {
  std::size_t end_jump;
  std::size_t label;
  std::size_t test;
  std::string statement;
};

// An if / else-if / else chain after its first block: its else parts and its end.
struct Chain {
  std::vector<ChainPart> parts;
  std::size_t end = 0;
  std::string end_label;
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
  std::string replace;         // a block statement in place of the line's instruction
  bool drop_label = false;
  int depth = 0;
  bool in_block_statement = false;  // the jump is part of a block
  bool swallowed = false;           // a block statement written before writes the instruction
  bool labels_before = false;       // vask writes labels of its own before the line
  bool labels_after = false;        // and after its block statement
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

bool is_conditional(JumpKind kind) { return kind != JumpKind::none && kind != JumpKind::jmp; }

// Converts one chunk of the file: lines that no jump's reach crosses, so
// that every block lies inside one chunk.
class Converter {
 public:
  Converter(std::vector<ReadLine>& reads, uint64_t base, bool at_file_end, const LabelTable& table,
            StatementMaker& maker, const ConvertOptions& options, Stats& stats)
      : options_(options), stats_(stats), maker_(maker), table_(table), reads_(reads), base_(base),
        at_file_end_(at_file_end), plan_(reads.size()), reasons_(reads.size()) {
    for (std::size_t i = 0; i < reads.size(); ++i) {
      if (!reads[i].label.empty()) definitions_[reads[i].label].push_back(i);
      if (reads[i].jump.kind != JumpKind::none) sources_[reads[i].jump.target].push_back(i);
      for (const std::string& name : reads[i].locals) local_lines_[name].push_back(i);
      for (const std::string& name : reads[i].names) ++name_counts_[name];
    }
  }

  // Converts the chunk and hands its notation to write; on an error, what
  // came before the line that fails.
  void run(const std::function<void(std::string_view)>& write) {
    structure(0, reads_.size(), 0, {});
    note_jumps();
    std::string out;
    try {
      render(out);
    } catch (const ConvertError&) {
      write(out);
      throw;
    }
    write(out);
  }

 private:
  const AsmLine& line(std::size_t i) const { return reads_[i].line; }
  const Jump& jump(std::size_t i) const { return reads_[i].jump; }
  const std::string& label_of(std::size_t i) const { return reads_[i].label; }
  int uses(const std::string& label) const { return table_.uses(label); }
  std::vector<std::size_t> sources(const std::string& label) const;
  bool line_of(const std::string& label, std::size_t& at) const;

  void structure(std::size_t lo, std::size_t hi, int depth, const std::vector<End>& ends);
  bool try_loop(std::size_t i, std::size_t hi, int depth, const std::vector<End>& ends, std::size_t& next);
  bool try_if(std::size_t i, std::size_t hi, int depth, const std::vector<End>& ends, std::size_t& next);
  // Whether no label inside [lo, hi) but own is the target of anything
  // outside it, and no %include stands there.
  bool body_is_closed(std::size_t lo, std::size_t hi, const std::unordered_set<std::string>& own = {}) const;
  bool scopes_kept(std::size_t from, std::size_t last) const;
  bool local_name_kept(const std::string& name) const;
  bool convert_breaks(std::size_t lo, std::size_t hi, int depth, const std::string& label);
  std::string opening_for(std::size_t i);
  std::string closing_for(std::size_t i);
  bool find_chain(std::size_t i, std::size_t t, std::size_t hi, Chain& chain);
  std::size_t last_code_line_before(std::size_t at, std::size_t after) const;
  // Where a block closed at the label at line at is written: before the
  // blank and comment lines that lead to the label, which belong to what follows.
  std::size_t closing_place(std::size_t body, std::size_t at) const {
    while (at > body && (line(at - 1).kind == LineKind::blank || line(at - 1).kind == LineKind::comment)) --at;
    return at;
  }
  std::string break_for(std::size_t i, int levels);
  bool block_line_is(const std::string& source, std::size_t index, std::size_t original);
  bool refuse(std::size_t i, const std::string& why) {
    if (reasons_[i].empty()) reasons_[i] = why;
    return false;
  }
  std::size_t next_code_line(std::size_t from, std::size_t hi) const;
  std::string indent_of(std::size_t i) const { return line(i).indent.empty() ? "\t" : line(i).indent; }

  void note_jumps();
  void render(std::string& out);
  void render_line(std::size_t i, const AsmLine& asm_line, const std::string& statement, std::string& out);
  void render_plain(std::size_t i, const AsmLine& asm_line, std::string& out);
  void put(std::string& out, const std::string& text, std::size_t i);

  const ConvertOptions& options_;
  Stats& stats_;
  StatementMaker& maker_;
  const LabelTable& table_;
  std::vector<ReadLine>& reads_;
  uint64_t base_;  // the file's line index of the chunk's first line
  bool at_file_end_;  // or before a label that starts a scope of local labels
  std::vector<Plan> plan_;
  std::vector<std::string> reasons_;
  std::unordered_map<std::string, std::vector<std::size_t>> definitions_, sources_;  // in this chunk
  std::unordered_map<std::string, std::vector<std::size_t>> local_lines_;  // where each local label is written so
  std::unordered_map<std::string, int> name_counts_;                       // how often each name is written
};

// The jumps to label in this chunk, by their place in it.
std::vector<std::size_t> Converter::sources(const std::string& label) const {
  auto found = sources_.find(label);
  return found == sources_.end() ? std::vector<std::size_t>{} : found->second;
}

// The line in this chunk of a label defined once in it.
bool Converter::line_of(const std::string& label, std::size_t& at) const {
  auto found = definitions_.find(label);
  if (found == definitions_.end() || found->second.size() != 1) return false;
  at = found->second.front();
  return true;
}

std::size_t Converter::next_code_line(std::size_t from, std::size_t hi) const {
  while (from < hi && (line(from).kind == LineKind::blank || line(from).kind == LineKind::comment)) ++from;
  return from;
}

// Blocks inside [lo, hi) at depth; ends are the labels of the open constructs' ends.
void Converter::structure(std::size_t lo, std::size_t hi, int depth, const std::vector<End>& ends) {
  for (std::size_t i = lo; i < hi;) {
    plan_[i].depth = depth;
    std::size_t next = i + 1;
    if (!try_loop(i, hi, depth, ends, next)) try_if(i, hi, depth, ends, next);
    i = std::max(next, i + 1);
  }
}

// Whether no label inside [lo, hi) is the target of anything outside it, and
// no %include stands there.
bool Converter::body_is_closed(std::size_t lo, std::size_t hi, const std::unordered_set<std::string>& own) const {
  for (std::size_t i = lo; i < hi; ++i) {
    const std::string& label = label_of(i);
    if (!label.empty() && !plan_[i].drop_label && !own.contains(label)) {
      int inside = 0;
      for (std::size_t source : sources(label)) inside += source >= lo && source < hi;
      if (inside != uses(label)) return false;
    }
    if (line(i).kind == LineKind::preprocessor && lower(line(i).code).starts_with("%include")) return false;
  }
  return true;
}

// Whether the labels vask writes, each of which starts a new scope of local
// labels for NASM, leave every local label named from the block's first
// line to the next label of the source's own meaning what it meant.
bool Converter::scopes_kept(std::size_t from, std::size_t last) const {
  std::unordered_set<std::string> checked;
  for (std::size_t i = from; i < reads_.size(); ++i) {
    if (i > last && reads_[i].starts_scope) return true;
    for (const std::string& name : reads_[i].locals)
      if (checked.insert(name).second && !local_name_kept(name)) return false;
  }
  return at_file_end_;
}

// A local label means what it meant when a block took it away, or when all
// of its names written as local ones stand in one stretch with no label of
// vask's between, and it is written nowhere outside this chunk.
bool Converter::local_name_kept(const std::string& name) const {
  std::size_t definition = 0;
  if (line_of(name, definition) && plan_[definition].drop_label) return true;
  auto count = name_counts_.find(name);
  if (count == name_counts_.end() || count->second != uses(name) + 1) return false;
  const std::vector<std::size_t>& lines = local_lines_.at(name);
  for (std::size_t i = lines.front(); i <= lines.back(); ++i)
    if ((i > lines.front() && plan_[i].labels_before) || (i < lines.back() && plan_[i].labels_after)) return false;
  return true;
}

// Whether vask writes, as line index of source, the jump of line original:
// the same mnemonic, and "short" where it had it (a conditional jump with
// "short" is short without it too, wherever it reaches).
bool Converter::block_line_is(const std::string& source, std::size_t index, std::size_t original) {
  const Written& written = maker_.translated(source);
  if (!written.ok || index >= written.lines.size()) return false;
  Instruction made = parse_instruction(written.lines[index]);
  const Instruction& in = line(original).instruction;
  if (made.words != in.words || made.operands.size() != 1) return false;
  bool made_short = lower(made.operands[0]).starts_with("short ");
  bool was_short = jump(original).qualifier == "short";
  return made_short == was_short || (in.words[0] != "jmp" && was_short);
}

std::string Converter::opening_for(std::size_t i) {
  const std::string& word = line(i).instruction.words[0];
  std::string statement = word == "jcxz" ? "?<>{" : condition_for(word.substr(1), true) + "{";
  return block_line_is("\t" + statement + "\n\t};\n", 0, i) ? statement : "";
}

std::string Converter::closing_for(std::size_t i) {
  std::string statement;
  switch (jump(i).kind) {
    case JumpKind::conditional: statement = "}" + condition_for(line(i).instruction.words[0].substr(1), false) + ";"; break;
    case JumpKind::jmp: statement = "}.;"; break;
    case JumpKind::loop: statement = "}-.;"; break;
    case JumpKind::loopz: statement = "}-==;"; break;
    case JumpKind::loopnz: statement = "}-<>;"; break;
    case JumpKind::jcxz: statement = "}?==;"; break;
    case JumpKind::none: return "";
  }
  return block_line_is("\t{\n\t" + statement + "\n", 1, i) ? statement : "";
}

// The statement that leaves levels constructs more than the innermost.
std::string Converter::break_for(std::size_t i, int levels) {
  if (levels < 0 || levels > 9) return "";
  std::string n = levels == 0 ? "" : std::to_string(levels);
  std::string statement;
  if (jump(i).kind == JumpKind::conditional) statement = condition_for(line(i).instruction.words[0].substr(1), false) + n + ";";
  else if (jump(i).kind == JumpKind::jmp) statement = (jump(i).qualifier == "short" ? "." : "..") + n + ";";
  else if (jump(i).kind == JumpKind::jcxz && levels == 0) statement = "?==;";
  else return "";
  std::string source;
  for (int k = 0; k <= levels; ++k) source += "\t{\n";
  source += "\t" + statement + "\n";
  for (int k = 0; k <= levels; ++k) source += "\t};\n";
  return block_line_is(source, static_cast<std::size_t>(levels) + 1, i) ? statement : "";
}

// Makes every jump to label inside [lo, hi) a break out of the construct at
// depth; false (and nothing changed) when one cannot be, or the label has
// a use that is no jump.
bool Converter::convert_breaks(std::size_t lo, std::size_t hi, int depth, const std::string& label) {
  std::vector<std::size_t> from = sources(label);
  if (static_cast<int>(from.size()) != uses(label)) return false;
  std::vector<std::pair<std::size_t, std::string>> breaks;
  for (std::size_t source : from) {
    if (plan_[source].in_block_statement) continue;
    if (source < lo || source >= hi) return false;
    std::string statement = break_for(source, plan_[source].depth - depth - 1);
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
  const std::string& label = label_of(i);
  if (label.empty() || plan_[i].drop_label || line(i).kind == LineKind::directive || reads_[i].in_macro) return false;
  std::vector<std::size_t> from = sources(label);
  if (uses(label) != 1 || from.size() != 1 || from[0] <= i || from[0] >= hi) return false;
  std::size_t j = from[0];
  if (reads_[j].region != reads_[i].region) return refuse(j, "the loop would cut a preprocessor branch");
  if (!body_is_closed(i + 1, j)) return refuse(j, "a label inside the loop is used from outside it");
  std::string closing = closing_for(j);
  if (closing.empty()) return refuse(j, "no closing form writes this jump");
  std::vector<Plan> saved(plan_.begin() + static_cast<std::ptrdiff_t>(i), plan_.begin() + static_cast<std::ptrdiff_t>(j + 1));
  plan_[i].drop_label = true;
  plan_[i].before.push_back({"{", depth, indent_of(j)});
  plan_[i].labels_before = true;
  plan_[j].replace = closing;
  plan_[j].in_block_statement = true;
  plan_[j].labels_after = true;
  // The label right after the loop is its end: the jumps to it are breaks.
  std::size_t k = next_code_line(j + 1, hi);
  std::string end_label = k < hi && !label_of(k).empty() && line(k).kind != LineKind::directive &&
                                  reads_[k].region == reads_[i].region ? label_of(k) : "";
  std::vector<End> inner = ends;
  inner.push_back({end_label});
  for (std::size_t b = i; b < j; ++b) plan_[b].depth = depth + 1;
  structure(i, j, depth + 1, inner);
  plan_[j].depth = depth;
  bool end_dropped = !end_label.empty() && uses(end_label) > 0 && convert_breaks(i, j, depth, end_label);
  if (end_dropped) {
    plan_[k].drop_label = true;
  }
  if (!scopes_kept(i, j)) {
    std::copy(saved.begin(), saved.end(), plan_.begin() + static_cast<std::ptrdiff_t>(i));
    if (end_dropped) plan_[k].drop_label = false;
    return refuse(j, "the block's labels would change the scope of a local label");
  }
  next = j + 1;
  return true;
}

// "jCC T ... T:": a skip block; with "jmp E" before T and "E:" further on,
// an else part.
bool Converter::try_if(std::size_t i, std::size_t hi, int depth, const std::vector<End>& ends, std::size_t& next) {
  const Jump& opening_jump = jump(i);
  const std::string& target = opening_jump.target;
  if ((opening_jump.kind != JumpKind::conditional && opening_jump.kind != JumpKind::jcxz) || plan_[i].in_block_statement)
    return false;
  if (reads_[i].in_macro) return refuse(i, "the jump is inside a macro");
  if (opening_jump.qualifier == "near") return refuse(i, "a near jump, which no block opening writes");
  std::size_t t = 0;
  if (!line_of(target, t))
    return refuse(i, table_.last_definition(target) != 0 ? "the label is too far away, or defined twice"
                                                          : "label " + target + " is not defined in the file");
  if (t <= i)
    return refuse(i, uses(target) > 1 ? "the jump goes back to label " + target + ", which is used " +
                                            std::to_string(uses(target)) + " times"
                                      : "the jump goes back, and no loop ends in it");
  if (t >= hi) return refuse(i, "the label lies outside the enclosing block");
  if (reads_[t].region != reads_[i].region) return refuse(i, "the block would cut a preprocessor branch");
  if (line(t).kind == LineKind::directive) return refuse(i, "the label stands before data");
  std::vector<std::size_t> from = sources(target);
  for (std::size_t source : from)
    if (source < i || source >= t)
      return refuse(i, "label " + target + " is used " + std::to_string(uses(target)) + " times, also outside the block");
  if (static_cast<int>(from.size()) != uses(target)) return refuse(i, "label " + target + " is used by more than jumps");
  if (!body_is_closed(i + 1, t)) return refuse(i, "a label inside the block is used from outside it");
  std::string opening = opening_for(i);
  if (opening.empty()) return refuse(i, "no opening form writes this jump");
  Chain chain;
  bool chained = uses(target) == 1 && find_chain(i, t, hi, chain);
  std::size_t last = chained ? chain.end : t;
  std::vector<Plan> saved(plan_.begin() + static_cast<std::ptrdiff_t>(i), plan_.begin() + static_cast<std::ptrdiff_t>(last + 1));
  auto restore = [&] { std::copy(saved.begin(), saved.end(), plan_.begin() + static_cast<std::ptrdiff_t>(i)); };
  plan_[i].replace = opening;
  plan_[i].in_block_statement = true;
  plan_[i].labels_after = true;
  plan_[t].drop_label = true;
  std::vector<End> inner = ends;
  if (!chained) {
    std::size_t close = closing_place(i + 1, t);
    plan_[close].before.push_back({"};", depth, indent_of(i)});
    plan_[close].labels_before = true;
    inner.push_back({target});
    for (std::size_t b = i + 1; b < t; ++b) plan_[b].depth = b < close ? depth + 1 : depth;
    structure(i + 1, close, depth + 1, inner);
    if (!convert_breaks(i + 1, t, depth, target)) {
      restore();
      return refuse(i, "a jump to the label cannot leave the block");
    }
  } else {
    inner.push_back({chain.end_label});
    for (std::size_t b = i + 1; b < chain.end; ++b) plan_[b].depth = depth + 1;
    std::size_t body = i + 1;
    for (const ChainPart& part : chain.parts) {
      plan_[part.end_jump].replace = part.statement;
      plan_[part.end_jump].in_block_statement = true;
      plan_[part.end_jump].labels_after = true;
      plan_[part.label].drop_label = true;
      if (part.test != kNone) {
        plan_[part.test].swallowed = true;
        plan_[part.test].in_block_statement = true;
      }
      structure(body, part.end_jump, depth + 1, inner);
      plan_[part.end_jump].depth = depth;
      body = part.test != kNone ? part.test + 1 : part.label;
    }
    std::size_t close = closing_place(body, chain.end);
    for (std::size_t b = close; b < chain.end; ++b) plan_[b].depth = depth;
    structure(body, close, depth + 1, inner);
    plan_[chain.end].drop_label = true;
    plan_[close].before.push_back({"};", depth, indent_of(i)});
    plan_[close].labels_before = true;
  }
  if (!scopes_kept(i, last)) {
    restore();
    return refuse(i, "the block's labels would change the scope of a local label");
  }
  next = last;
  return true;
}

// After the block of the jump at i, whose label is at t: the else parts of
// an if / else-if / else chain. Each part before ends in "jmp E" and is
// followed by its label; a part that begins with a conditional jump over it
// is an else-if part ("},<{"), and the last may be a plain else ("},{").
// True when the chain holds: every label is used by its own jump only, E by
// the jumps of the chain.
bool Converter::find_chain(std::size_t i, std::size_t t, std::size_t hi, Chain& chain) {
  std::size_t k = last_code_line_before(t, i);
  if (k == kNone || jump(k).kind != JumpKind::jmp || !label_of(k).empty()) return false;
  chain.end_label = jump(k).target;
  if (!line_of(chain.end_label, chain.end) || chain.end <= t || chain.end >= hi ||
      reads_[chain.end].region != reads_[i].region || line(chain.end).kind == LineKind::directive)
    return false;
  std::size_t e = chain.end;
  int end_uses = 0;
  std::size_t label = t;
  for (;;) {
    ChainPart part{k, label, kNone, ""};
    ++end_uses;
    std::string end_jump = jump(k).qualifier == "short" ? "}," : "},.";
    std::size_t c = line(label).kind == LineKind::instruction ? label : next_code_line(label + 1, e);
    std::size_t t2 = 0;
    const Jump& test = jump(c < e ? c : label);
    bool opens = c < e && (test.kind == JumpKind::conditional || test.kind == JumpKind::jcxz) && test.qualifier != "near" &&
                 (c == label || label_of(c).empty()) && line_of(test.target, t2) && t2 > c && t2 <= e;
    std::string opening = opens ? opening_for(c) : "";
    if (!opening.empty() && t2 == e) {  // the last part, without an else
      part.test = c;
      part.statement = end_jump + opening;
      if (!block_line_is("\t{\n\t" + part.statement + "\n\t};\n", 3, c)) return false;
      ++end_uses;
    } else if (!opening.empty() && uses(test.target) == 1 && reads_[t2].region == reads_[i].region) {
      std::size_t k2 = last_code_line_before(t2, c);
      if (k2 == kNone || jump(k2).kind != JumpKind::jmp || jump(k2).target != chain.end_label || !label_of(k2).empty())
        return false;
      part.test = c;
      part.statement = end_jump + opening;
      if (!block_line_is("\t{\n\t" + part.statement + "\n\t};\n", 3, c)) return false;
    } else {
      part.statement = end_jump + "{";
    }
    if (!block_line_is("\t{\n\t" + part.statement + "\n\t};\n", 1, k)) return false;
    chain.parts.push_back(part);
    if (part.test == kNone || t2 == e) break;
    label = t2;
    k = last_code_line_before(t2, c);
  }
  std::vector<std::size_t> from = sources(chain.end_label);
  if (uses(chain.end_label) != end_uses || static_cast<int>(from.size()) != end_uses) return false;
  std::unordered_set<std::string> own;
  for (const ChainPart& part : chain.parts) own.insert(label_of(part.label));
  return body_is_closed(t, e, own);
}

// The last line before at, after after, that holds code; kNone for none.
std::size_t Converter::last_code_line_before(std::size_t at, std::size_t after) const {
  std::size_t k = at;
  while (k > after + 1 && (line(k - 1).kind == LineKind::blank || line(k - 1).kind == LineKind::comment)) --k;
  return k > after + 1 ? k - 1 : kNone;
}

// Tells, for -W, why each conditional jump stayed a jump.
void Converter::note_jumps() {
  if (!options_.on_note) return;
  for (std::size_t i = 0; i < reads_.size(); ++i) {
    if (!is_conditional(jump(i).kind) || plan_[i].in_block_statement) continue;
    std::string why = reasons_[i];
    if (why.empty()) {
      int n = uses(jump(i).target);
      why = n > 1 ? "label " + jump(i).target + " is used " + std::to_string(n) + " times"
                  : "no block fits the jump and its label";
    }
    options_.on_note({base_ + i + 1, "jump to " + jump(i).target + " stays a jump: " + why});
  }
}

void Converter::put(std::string& out, const std::string& text, std::size_t i) {
  if (text.size() > kLongestLine)
    throw ConvertError{base_ + i + 1, "line of " + std::to_string(text.size()) + " bytes, longer than vask reads"};
  out += text;
  out += '\n';
}

// A line the notation does not say: in column one up to its ";", or as a
// "!" raw line when it holds a ";" or "\", a label, or is continued.
void Converter::render_plain(std::size_t i, const AsmLine& asm_line, std::string& out) {
  ++stats_.plain;
  if (asm_line.text.find('\0') != std::string::npos)
    throw ConvertError{base_ + i + 1, "a NUL byte, at which vask would end the line"};
  if (asm_line.label.empty() && asm_line.kind != LineKind::continued && !asm_line.continues && !asm_line.raw_only &&
      safe_in_column_one(asm_line.code)) {
    std::string text = asm_line.code + ";";
    if (asm_line.has_comment) text += asm_line.gap + "\\" + asm_line.comment;
    return put(out, text, i);
  }
  put(out, "!" + asm_line.text, i);
}

void Converter::render_line(std::size_t i, const AsmLine& asm_line, const std::string& statement, std::string& out) {
  const Plan& plan = plan_[i];
  std::string indent = indent_of(i) + std::string(2 * static_cast<std::size_t>(std::max(plan.depth, 0)), ' ');
  for (const Plan::Before& block : plan.before)
    put(out, block.indent + std::string(2 * static_cast<std::size_t>(block.depth), ' ') + block.statement, i);
  std::string comment = asm_line.has_comment ? (asm_line.gap.empty() ? " " : asm_line.gap) + "\\" + asm_line.comment : "";
  bool label_kept = !asm_line.label.empty() && !plan.drop_label;
  std::string head = !label_kept ? "" : is_vask_label(asm_line.label) ? asm_line.label + ":" : asm_line.label + ":;";
  if (plan.swallowed) {
    if (asm_line.has_comment) put(out, indent + "\\" + asm_line.comment, i);
    return;
  }
  switch (asm_line.kind) {
    case LineKind::blank:
      return put(out, "", i);
    case LineKind::comment:
      if (asm_line.indent.empty()) return put(out, "!" + asm_line.text, i);
      return put(out, indent + "\\" + asm_line.comment, i);
    case LineKind::label:
      if (!label_kept) {
        if (asm_line.has_comment) put(out, indent + "\\" + asm_line.comment, i);
        return;
      }
      return put(out, head + comment, i);
    case LineKind::instruction:
      if (!statement.empty()) return put(out, head + indent + statement + comment, i);
      if (!label_kept && !asm_line.label.empty()) {
        AsmLine bare = asm_line;
        bare.label.clear();
        bare.text = asm_line.indent + asm_line.code + (asm_line.has_comment ? asm_line.gap + ";" + asm_line.comment : "");
        return render_plain(i, bare, out);
      }
      return render_plain(i, asm_line, out);
    default:
      return render_plain(i, asm_line, out);
  }
}

// Writes every line; runs of instructions that one statement writes are
// joined, where no comment, label or block statement stands between.
void Converter::render(std::string& out) {
  stats_.lines += reads_.size();
  auto count = [&](std::size_t i) {
    ++stats_.instructions;
    if (is_conditional(jump(i).kind)) {
      ++stats_.conditional_jumps;
      if (plan_[i].in_block_statement) ++stats_.blocks;
    }
  };
  for (std::size_t i = 0; i < reads_.size();) {
    const AsmLine& first = line(i);
    if (first.kind != LineKind::instruction || !plan_[i].replace.empty() || plan_[i].swallowed) {
      if (first.kind == LineKind::instruction) {
        count(i);
        ++stats_.statements;
      }
      render_line(i, first, plan_[i].replace, out);
      ++i;
      continue;
    }
    std::vector<const Instruction*> run{&first.instruction};
    std::string statement = maker_.statement_for(first.instruction);
    std::size_t j = i + 1;
    while (!statement.empty() && j < reads_.size() && !line(j - 1).has_comment && line(j).kind == LineKind::instruction &&
           line(j).label.empty() && plan_[j].replace.empty() && !plan_[j].swallowed && plan_[j].before.empty() &&
           plan_[j].depth == plan_[i].depth) {
      run.push_back(&line(j).instruction);
      std::string joined = maker_.statement_for_run(run);
      if (joined.empty()) break;
      statement = joined;
      ++j;
    }
    for (std::size_t k = i; k < j; ++k) count(k);
    if (statement.empty()) {
      render_line(i, first, "", out);
      ++i;
      continue;
    }
    stats_.statements += j - i;
    AsmLine joined = first;  // with the comment of the run's last line
    joined.has_comment = line(j - 1).has_comment;
    joined.comment = line(j - 1).comment;
    joined.gap = line(j - 1).gap;
    render_line(i, joined, statement, out);
    i = j;
  }
}

// Lines from a vector, for convert() over lines in memory.
class VectorSource : public LineSource {
 public:
  explicit VectorSource(const std::vector<std::string>& lines) : lines_(lines) {}
  bool next(std::string& line) override {
    if (next_ == lines_.size()) return false;
    line = lines_[next_++];
    return true;
  }
  void rewind() override { next_ = 0; }

 private:
  const std::vector<std::string>& lines_;
  std::size_t next_ = 0;
};

// The file that an %include line names, or "".
std::string included_name(const AsmLine& line) {
  if (line.kind != LineKind::preprocessor || !lower(line.code).starts_with("%include")) return "";
  std::size_t open = line.code.find_first_of("\"'<");
  if (open == std::string::npos) return "";
  char close = line.code[open] == '<' ? '>' : line.code[open];
  std::size_t end = line.code.find(close, open + 1);
  return end == std::string::npos ? "" : line.code.substr(open + 1, end - open - 1);
}

// Counts the names of a file, and of the files it includes, as uses.
void count_file(const std::string& path, const std::string& folder, LabelTable& table, int depth) {
  std::ifstream file(path, std::ios::binary);
  if (!file || depth > 8) return;
  LineReader reader;
  for (std::string text; std::getline(file, text);) {
    ReadLine read = reader.read(text);
    table.count_names(read);
    std::string name = included_name(read.line);
    if (!name.empty()) count_file(folder + "/" + name, folder, table, depth + 1);
  }
}

}  // namespace

void convert(LineSource& source, const std::function<void(std::string_view)>& write, const ConvertOptions& options,
             Stats& stats) {
  LabelTable table;
  LineReader first_pass;
  uint64_t count = 0;
  for (std::string text; source.next(text); ++count) {
    ReadLine read = first_pass.read(text);
    std::string name = included_name(read.line);
    if (!name.empty()) count_file(options.include_folder + "/" + name, options.include_folder, table, 1);
    table.add(read, count);
  }
  for (const std::string& path : options.also_used_by) count_file(path, options.include_folder, table, 1);
  source.rewind();
  LineReader reader;
  StatementMaker maker;
  std::vector<ReadLine> chunk;
  uint64_t reach = 0;  // the last line that a jump or label read so far reaches
  auto flush = [&](bool at_scope_start) {
    if (chunk.empty()) return;
    uint64_t base = stats.lines;
    Converter(chunk, base, at_scope_start, table, maker, options, stats).run(write);
    chunk.clear();
  };
  uint64_t index = 0;
  for (std::string text; source.next(text); ++index) {
    ReadLine read = reader.read(text);
    // A chunk ends before a label that starts a scope, where nothing reached
    // so far goes on past it: the scopes of its local labels end inside it.
    // A chunk grown long ends at the next such label all the same, or at
    // any line once it is very long.
    bool at_scope = read.starts_scope && (reach < index || chunk.size() >= kLongestChunk);
    if ((at_scope && chunk.size() >= kShortestChunk) || chunk.size() >= 4 * kLongestChunk)
      flush(read.starts_scope);
    if (!read.label.empty()) reach = std::max(reach, table.last_jump(read.label));
    if (read.jump.kind != JumpKind::none) reach = std::max(reach, table.last_definition(read.jump.target));
    chunk.push_back(std::move(read));
  }
  flush(true);
}

std::string convert(const std::vector<std::string>& lines, const ConvertOptions& options, Stats& stats) {
  VectorSource source(lines);
  std::string out;
  convert(source, [&out](std::string_view text) { out += text; }, options, stats);
  return out;
}

}  // namespace vaskify
