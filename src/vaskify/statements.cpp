/*
 * Finds statements for instructions by trial: forms from the library suggest a text, and the text
 * counts only if translating it gives the instructions back. The constructor indexes the forms by
 * their words; a lookup matches an instruction against them, fills its values into the form's
 * statement and has writes_exactly prove the result. Runs go the same way with a chained text. The
 * proofs share one cache of translations, so a text met again is usually not translated again.
 */
#include "vaskify/statements.h"

#include <algorithm>
#include <sstream>

#include "vask/translate.h"

namespace vaskify {
namespace {

// The key of a form or an instruction: its words, one space between.
std::string key_of(const Instruction& instruction) {
  std::string key;
  for (const std::string& word : instruction.words) key += (key.empty() ? "" : " ") + word;
  return key;
}

// Whether text holds only what a name or an address of one token holds.
bool is_simple(const std::string& operand) {
  // [bx] and es:[di] pass, while bx+2 does not, since its operator could group differently inside
  // a statement. The cast matters: isalnum is undefined for negative values.
  return std::all_of(operand.begin(), operand.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == ':' || c == '[' || c == ']' ||
           c == ' ';
  });
}

// An operand matched against a form's operand: "%s", or text around one
// "%s" ("short %s"), or text alone ("al"); the text matched apart from case.
bool match_operand(const std::string& form, const std::string& operand, std::string& value, bool& has_value) {
  std::size_t at = form.find("%s");
  has_value = at != std::string::npos;
  if (!has_value) return lower(form) == lower(operand);
  std::string before = lower(form.substr(0, at));
  std::string after = lower(form.substr(at + 2));
  // Asks for at least one character between the two ends, so they cannot overlap and the value is
  // not empty: "short %s" on "short skip" leaves "skip".
  if (operand.size() < before.size() + after.size() + 1) return false;
  if (lower(operand.substr(0, before.size())) != before) return false;
  if (lower(operand.substr(operand.size() - after.size())) != after) return false;
  value = operand.substr(before.size(), operand.size() - before.size() - after.size());
  return !value.empty();
}

}  // namespace

std::string fill_statement(std::string_view pattern, const std::vector<std::string>& operands) {
  std::string statement;
  std::size_t next = 0;
  for (char c : pattern) {
    // Operands are appended and not scanned again, so an A inside one stays. "A=A;" with ax and bx
    // gives "ax=bx;", and an A beyond the last operand is kept as it is.
    if (c == 'A' && next < operands.size()) statement += operands[next++];
    else statement += c;
  }
  return statement;
}

std::vector<std::string> spellings(const std::string& operand) {
  if (is_simple(operand)) return {operand, "(" + operand + ")"};
  return {"(" + operand + ")", operand};
}

StatementMaker::StatementMaker() {
  for (const vask::InstructionForm& form : vask::instruction_forms()) {
    Instruction line = parse_instruction(form.line);
    if (line.words.front() == "db") continue;  // data bytes are no instruction of the source's
    // A key with %s in it would equal no instruction's key, so these forms go into a list that is
    // tried for every instruction.
    bool named_by_operand = line.words.front().find("%s") != std::string::npos;  // "l%s": les, lds
    if (named_by_operand) named_by_operand_.push_back(Form{line, &form});
    else forms_.emplace(key_of(line), Form{line, &form});
  }
}

const Written& StatementMaker::translated(const std::string& source) {
  auto found = cache_.find(source);
  if (found != cache_.end()) return found->second;
  // Clearing drops every entry, so a reference returned earlier can be relied on only until the
  // next call.
  if (cache_.size() > 20000) cache_.clear();  // a bound on the memory, not the file
  vask::Translation run = vask::translate(source);
  Written written;
  // A warning counts as a failure, and failures are remembered like successes.
  written.ok = run.status == 0 && run.warnings.empty();
  std::istringstream lines(run.assembly);
  for (std::string line; std::getline(lines, line);) written.lines.push_back(line);
  return cache_.emplace(source, std::move(written)).first->second;
}

bool StatementMaker::writes_exactly(const std::string& statement, const std::vector<const Instruction*>& expected) {
  const Written& written = translated("\t" + statement + "\n");
  // The number of lines has to agree first, so an extra or missing instruction fails even where
  // the others match. Then each line must begin with a tab and parse to the same instruction.
  if (!written.ok || written.lines.size() != expected.size()) return false;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::string& line = written.lines[i];
    if (line.empty() || line[0] != '\t' || !(parse_instruction(line) == *expected[i])) return false;
  }
  return true;
}

// On false, operands may be partly filled and must not be used. The entries of fills name, in
// order, the A that takes each value, counted over words and operands together.
bool StatementMaker::fill_operands(const Form& form, const Instruction& instruction,
                                   std::vector<std::string>& operands) const {
  if (form.line.operands.size() != instruction.operands.size() || form.line.words.size() != instruction.words.size())
    return false;
  const vask::InstructionForm& f = *form.form;
  std::size_t count = static_cast<std::size_t>(std::count(f.statement.begin(), f.statement.end(), 'A'));
  operands.assign(count, "");
  std::vector<bool> filled(count, false);
  std::size_t value_index = 0;
  // The words first, where one holds a value ("l%s"), then the operands.
  std::vector<std::string> templates = form.line.words, given = instruction.words;
  templates.insert(templates.end(), form.line.operands.begin(), form.line.operands.end());
  given.insert(given.end(), instruction.operands.begin(), instruction.operands.end());
  for (std::size_t i = 0; i < given.size(); ++i) {
    std::string value;
    bool has_value = false;
    if (!match_operand(templates[i], given[i], value, has_value)) return false;
    if (!has_value) continue;
    if (value_index >= f.fills.size()) return false;
    std::size_t target = f.fills[value_index++];
    if (target >= count) return false;
    // Two values may feed one A only if they are spelled alike: ax and ax fit, ax and bx do not.
    if (filled[target] && operands[target] != value) return false;
    operands[target] = value;
    filled[target] = true;
  }
  return std::all_of(filled.begin(), filled.end(), [](bool b) { return b; });
}

std::string StatementMaker::statement_for(const Instruction& instruction) {
  auto [begin, end] = forms_.equal_range(key_of(instruction));
  std::vector<const Form*> fitting;
  for (auto it = begin; it != end; ++it) fitting.push_back(&it->second);
  for (const Form& form : named_by_operand_) fitting.push_back(&form);
  // The hash map promises no order among the forms of different positions; sorting by place in the
  // library's list settles ties, as the first of equally short statements is kept.
  std::sort(fitting.begin(), fitting.end(), [](const Form* a, const Form* b) { return a->form < b->form; });
  std::vector<const Instruction*> expected{&instruction};
  std::string best;  // the shortest statement that writes the instruction
  for (const Form* form : fitting) {
    std::vector<std::string> operands;
    if (!fill_operands(*form, instruction, operands)) continue;
    // As written, then the operands of more than a name in parentheses, then all of them.
    for (int attempt = 0; attempt < 3; ++attempt) {
      std::vector<std::string> spelled;
      for (const std::string& operand : operands)
        spelled.push_back(attempt == 0 ? operand : attempt == 1 ? spellings(operand)[0] : "(" + operand + ")");
      std::string statement = fill_statement(form->form->statement, spelled);
      if (writes_exactly(statement, expected)) {
        if (best.empty() || statement.size() < best.size()) best = statement;
        // The later spellings of this form are never shorter, so the search stops here; another
        // form may still give a shorter statement.
        break;
      }
    }
  }
  return best;
}

// A run of pushes, of pops, or of steps on one destination.
std::string StatementMaker::statement_for_run(const std::vector<const Instruction*>& run) {
  if (run.size() == 1) return statement_for(*run.front());
  auto all_are = [&](std::string_view word) {
    return std::all_of(run.begin(), run.end(), [&](const Instruction* i) {
      return i->words.size() == 1 && i->words[0] == word && i->operands.size() == 1;
    });
  };
  std::string statement;
  if (all_are("push")) {
    for (const Instruction* i : run) statement += "=" + i->operands[0];
    statement += ";";
  } else if (all_are("pop")) {
    // Pops are written backwards: pop bx, then pop ax gives "ax=bx=;".
    for (auto i = run.rbegin(); i != run.rend(); ++i) statement += (*i)->operands[0] + "=";
    statement += ";";
  } else {
    // Bare operands are tried first, and parentheses only when the bare text does not translate
    // back into the run.
    for (bool parenthesized : {false, true}) {
      statement = chain_statement(run, parenthesized);
      if (!statement.empty() && writes_exactly(statement, run)) return statement;
    }
    return "";
  }
  return writes_exactly(statement, run) ? statement : "";
}

// "mov ax,bx" "add ax,cx" as "ax=bx+cx;": the destination once, then each
// instruction's operator and source.
std::string StatementMaker::chain_statement(const std::vector<const Instruction*>& run, bool parenthesized) {
  std::string statement;
  std::string destination;
  for (std::size_t n = 0; n < run.size(); ++n) {
    const Instruction& instruction = *run[n];
    bool last = n + 1 == run.size();
    auto [begin, end] = forms_.equal_range(key_of(instruction));
    std::string tail;
    for (auto it = begin; it != end && tail.empty(); ++it) {
      const vask::InstructionForm& form = *it->second.form;
      // An entry form can only open the chain and an end form only close it, while a step fits at
      // any place.
      bool fits_here = form.role == vask::FormRole::step || (form.role == vask::FormRole::entry && n == 0) ||
                       (form.role == vask::FormRole::end && last);
      if (!fits_here) continue;
      std::vector<std::string> operands;
      if (!fill_operands(it->second, instruction, operands)) continue;
      if (n == 0) destination = operands[0];
      if (operands[0] != destination) continue;
      for (std::size_t k = 1; k < operands.size(); ++k)
        if (parenthesized && !is_simple(operands[k])) operands[k] = "(" + operands[k] + ")";
      // The first character stands for the destination and is dropped, so mov ax,bx leaves "=bx;"
      // and add ax,cx leaves "+cx;". All tails but the last lose their semicolon, and the parts
      // join to "ax=bx+cx;".
      tail = fill_statement(std::string_view(form.statement).substr(1),
                            std::vector<std::string>(operands.begin() + 1, operands.end()));
      // Without a closing semicolon the text cannot be carried on, so the tail is cleared and the
      // next form is tried.
      if (!last && (form.role == vask::FormRole::end || tail.back() != ';')) tail.clear();
      else if (!last) tail.pop_back();
    }
    if (tail.empty()) return "";
    statement += tail;
  }
  // This is only a proposal, which statement_for_run still has to prove.
  return destination + statement;
}

std::string condition_for(std::string_view suffix, bool inverted) {
  // With inverted set, the suffix is looked up among the inverted ones, which gives the operator
  // that holds when this jump is not taken. jump_of relies on the empty result to reject words
  // that are no conditional jump.
  for (const vask::ConditionForm& condition : vask::condition_forms())
    if ((inverted ? condition.inverted : condition.suffix) == suffix) return condition.text;
  return "";
}

}  // namespace vaskify
