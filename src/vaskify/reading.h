// Reading the lines of a file in order, with what one line leaves for the
// next (the macros defined, the preprocessor branch, the scope of local
// labels, a line continued), and the table of the labels that the first
// pass over the file fills.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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

// What the first pass learns of every name, in tables of a fixed size that
// do not grow with the file: how often it is written, where it is defined
// last and jumped to last. Names that share a place in a table add up, so
// a count is never lower than the truth and a line never earlier: a label
// may seem used more than it is, which only keeps a jump a jump.
class LabelTable {
 public:
  LabelTable();
  void add(const ReadLine& read, uint64_t index);
  // Counts the names of a line of another file (one that this one
  // includes, or that includes it): they are uses too.
  void count_names(const ReadLine& read);

  // How often the name is written, at least, but for one definition.
  int uses(const std::string& label) const;
  // The last line, at least, that defines the name; that jumps to it.
  uint64_t last_definition(const std::string& label) const;
  uint64_t last_jump(const std::string& label) const;

 private:
  static void note_line(std::vector<uint32_t> (&rows)[2], const std::string& name, uint64_t index);
  static uint64_t line_in(const std::vector<uint32_t> (&rows)[2], const std::string& name);

  static constexpr std::size_t kSlots = std::size_t{1} << 20;
  static constexpr std::size_t kRows = 3;  // a name counts in one place of each row
  std::vector<uint8_t> counts_[kRows];     // 255 stands for 255 or more
  std::vector<uint32_t> definitions_[2], jumps_[2];  // a line in each of two rows; the earlier tells
};

}  // namespace vaskify
