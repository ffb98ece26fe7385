// One line of NASM-syntax assembly, cut into its parts: label, code, comment;
// an instruction's mnemonic words and operands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vaskify {

// What a line holds, as far as the converter cares.
enum class LineKind {
  blank,         // nothing but blanks
  comment,       // a comment and nothing else
  label,         // a label and nothing else (a comment may follow)
  instruction,   // an instruction, perhaps after a label
  directive,     // data, a directive, a macro's use: kept as it is
  preprocessor,  // a line led by "%"
  continued,     // part of a line that the one before continued with "\"
};

// An instruction's words and operands as compared: the mnemonic (with its
// prefixes) in lower case, each name of several taken as one; the operands
// with each run of blanks one space, outside quotes.
struct Instruction {
  std::vector<std::string> words;
  std::vector<std::string> operands;  // as written, trimmed
  bool operator==(const Instruction&) const = default;
};

struct AsmLine {
  std::string text;      // the line as read, without its line end
  std::string indent;    // the blanks before the code
  std::string label;     // the label of a "name:" at the start, without ":"
  std::string data_label;  // the name before data or "equ" ("msg db 1"), which is a label too
  std::string code;      // what follows the label, trimmed
  std::string gap;       // the blanks between the code and the comment
  std::string comment;   // what follows the ";" of the comment
  bool has_comment = false;
  bool continues = false;  // ends with "\": the next line is part of it
  bool raw_only = false;   // holds a CR before its end, which vask would cut it at: kept as a raw line
  LineKind kind = LineKind::blank;
  Instruction instruction;  // for an instruction line
};

// Cuts a line into its parts; macro_names are the macros the file defines
// (their uses are kept as they are).
AsmLine parse_line(std::string_view text, const std::vector<std::string>& macro_names);

// The instruction written in text ("jne done", "\trep movsb\n"), words
// lower case and in the one name NASM has several for ("je" as "jz").
Instruction parse_instruction(std::string_view text);

// An operand with each run of blanks outside quotes made one space.
std::string normal_operand(std::string_view operand);

// The identifier-like names in code, outside quotes and comments: labels
// and their uses ("done", ".loop", "main.loop").
std::vector<std::string_view> names_in(std::string_view code);

// Whether a name is NASM's local label (".loop", but not "..@x").
bool is_local_name(std::string_view name);

std::string lower(std::string_view text);

}  // namespace vaskify
