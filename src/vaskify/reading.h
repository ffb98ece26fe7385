// Reading the lines of a file in order, with what one line leaves for the
// next (the macros defined, the preprocessor branch, the scope of local
// labels, a line continued), and the table of the labels that the first
// pass over the file fills.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vaskify/asm_line.h"

namespace vaskify {

// A jump to a label, as the blocks see it.
enum class JumpKind { none, conditional, jmp, loop, loopz, loopnz, jcxz };

struct Jump {
  JumpKind kind = JumpKind::none;
  std::string target;     // the label's full name ("main.done" for ".done")
  std::string qualifier;  // "", "short" or "near"
};

// A line as read in its place in the file.
struct ReadLine {
  AsmLine line;
  int region = 0;                    // the branch of %if, %macro or %rep it stands in
  bool in_macro = false;             // inside a %macro or %rep
  std::string label;                 // the full name of the label it defines, or ""
  bool starts_scope = false;         // its label is no local one: local labels after it belong to it
  std::vector<std::string> names;    // every name it holds, full
  std::vector<std::string> locals;   // of them, the local labels
  Jump jump;
};

class LineReader {
 public:
  ReadLine read(std::string_view text);

 private:
  void follow_preprocessor(const AsmLine& line);
  std::string full_name(std::string_view name) const;
  Jump jump_of(const AsmLine& line) const;

  std::vector<std::string> macro_names_;
  std::vector<int> regions_{0};          // the open branches, innermost last
  std::vector<bool> region_in_macro_{false};
  std::string scope_;
  bool continued_ = false;
};

// What the first pass learns of every label: how often each name is
// written, where each label is defined, which jumps go to it.
class LabelTable {
 public:
  void add(const ReadLine& read, uint64_t index);
  // After the last line: the reaches of the jumps, each from the jump or its
  // label, whichever comes first, to the other and on to the next label
  // that starts a scope.
  void finish(uint64_t line_count);

  int uses(const std::string& label) const;
  int definitions(const std::string& label) const;
  // The line of a label defined once; false for none.
  bool line_of(const std::string& label, uint64_t& line) const;
  const std::vector<uint64_t>& sources(const std::string& label) const;
  // The last line that a reach begun at or before line goes to.
  uint64_t reach_from(uint64_t line);

 private:
  std::unordered_map<std::string, int> counts_, definitions_;
  std::unordered_map<std::string, uint64_t> lines_;
  std::unordered_map<std::string, std::vector<uint64_t>> sources_;
  std::vector<uint64_t> scope_starts_;
  std::vector<std::pair<uint64_t, uint64_t>> reaches_;  // by their first line
  std::size_t next_reach_ = 0;
  uint64_t reach_end_ = 0;
};

}  // namespace vaskify
