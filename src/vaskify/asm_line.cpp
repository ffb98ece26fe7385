/*
 * Cuts one line of NASM source into its parts and brings an instruction into a form in which
 * different spellings compare equal. parse_line works inwards: it takes the CR, the comment and
 * the trailing blanks off the right end, then the indent and the label off the left, and
 * classifies what remains. Code that no earlier test claims goes to parse_instruction, which
 * settles the mnemonic words first and then splits and normalizes the operands. No state is kept
 * between calls, so a line continued by the one before it is not recognised here.
 */
#include "vaskify/asm_line.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace vaskify {
namespace {

// Mnemonics that NASM reads as another one, with the same encoding: each
// name and the one that stands for both.
constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
    {"je", "jz"},        {"jne", "jnz"},      {"jc", "jb"},        {"jnae", "jb"},     {"jnc", "jae"},
    {"jnb", "jae"},      {"jna", "jbe"},      {"jnbe", "ja"},      {"jnge", "jl"},     {"jnl", "jge"},
    {"jng", "jle"},      {"jnle", "jg"},      {"jp", "jpe"},       {"jnp", "jpo"},     {"sete", "setz"},
    {"setne", "setnz"},  {"setc", "setb"},    {"setnae", "setb"},  {"setnc", "setae"}, {"setnb", "setae"},
    {"setna", "setbe"},  {"setnbe", "seta"},  {"setnge", "setl"},  {"setnl", "setge"}, {"setng", "setle"},
    {"setnle", "setg"},  {"setp", "setpe"},   {"setnp", "setpo"},  {"loope", "loopz"}, {"loopne", "loopnz"},
    {"repz", "repe"},    {"repnz", "repne"},  {"sal", "shl"},      {"xlat", "xlatb"},
};

// Words that lead an instruction and are followed by its mnemonic.
constexpr std::string_view kPrefixes[] = {"rep", "repe", "repz", "repne", "repnz", "lock",
                                          "es",  "cs",   "ss",   "ds",    "fs",    "gs"};

// The string instructions that "rep" repeats while equal, as "repe" does.
constexpr std::string_view kCompares[] = {"scas", "scasb", "scasw", "scasd", "cmps", "cmpsb", "cmpsw", "cmpsd"};

// First words of lines that are data or directives, not instructions.
constexpr std::string_view kDirectives[] = {
    "db",     "dw",    "dd",      "dq",      "dt",     "do",       "dy",      "dz",    "resb",  "resw",
    "resd",   "resq",  "rest",    "reso",    "resy",   "resz",     "incbin",  "equ",   "times", "org",
    "bits",   "use16", "use32",   "section", "segment", "cpu",     "align",   "alignb", "global", "extern",
    "common", "absolute", "struc", "endstruc", "istruc", "at",     "iend",    "default", "float", "static",
};

// Line ends count as blanks, so that an instruction passed with its "\n", as in "out dx,al\n",
// loses it when trimmed.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\n' || c == '\r'; }

// Digits pass too, so a caller that looks for the start of a name has to rule them out itself, as
// label_length and names_in do. The cast is needed because isalnum is undefined for a negative
// char.
bool is_name_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' || c == '@' || c == '~' ||
         c == '.' || c == '?';
}

// The comparison is exact and the lists are in lower case, so callers pass words that went through
// lower or canonical_word.
template <std::size_t N>
bool is_one_of(std::string_view word, const std::string_view (&list)[N]) {
  return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// Where the comment begins: the first ";" outside quotes, or npos.
std::size_t comment_start(std::string_view text) {
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quote != 0) {
      // In a backquoted string a backslash escapes the next char, which is skipped here so that an
      // escaped backquote does not end the string.
      if (quote == '`' && c == '\\') ++i;
      else if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"' || c == '`') {
      quote = c;
    } else if (c == ';') {
      return i;
    }
  }
  return std::string_view::npos;
}

// One lookup is enough because no name on the right of kAliases also stands on the left: "JE"
// becomes "je", then "jz". A new row has to name the final spelling directly.
std::string canonical_word(std::string_view word) {
  std::string w = lower(word);
  for (const auto& [alias, name] : kAliases)
    if (w == alias) return std::string(name);
  return w;
}

// The operands of text, split at the commas outside quotes, brackets and parentheses.
std::vector<std::string> split_operands(std::string_view text) {
  std::vector<std::string> operands;
  text = trim(text);
  // Without this, an instruction that takes no operands, such as "movsb", would get one empty
  // operand from the push after the loop.
  if (text.empty()) return operands;
  char quote = 0;
  int depth = 0;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"' || c == '`') {
      quote = c;
    } else if (c == '[' || c == '(') {
      ++depth;
    } else if (c == ']' || c == ')') {
      // A comma splits only at depth 0, so one inside brackets or parentheses stays part of its
      // operand.
      --depth;
    } else if (c == ',' && depth == 0) {
      operands.emplace_back(trim(text.substr(begin, i - begin)));
      begin = i + 1;
    }
  }
  // The last operand has no comma after it, so the loop never adds it; text that ends in a comma
  // yields an empty last operand.
  operands.emplace_back(trim(text.substr(begin)));
  return operands;
}

// The first word of text and the rest after it.
std::pair<std::string_view, std::string_view> first_word(std::string_view text) {
  text = trim(text);
  std::size_t end = 0;
  while (end < text.size() && !is_blank(text[end])) ++end;
  return {text.substr(0, end), trim(text.substr(end))};
}

// The length of a label "name:" at the start of code, without the ":"; 0 for none.
std::size_t label_length(std::string_view code) {
  // Once the first char has passed, any label found is at least one char long, which leaves 0 free
  // to mean none.
  if (code.empty() || std::isdigit(static_cast<unsigned char>(code[0])) || !is_name_char(code[0])) return 0;
  std::size_t i = 0;
  while (i < code.size() && is_name_char(code[i])) ++i;
  // The colon must follow the name at once; with a blank between them this is no label.
  return i < code.size() && code[i] == ':' ? i : 0;
}

// What a code line is that is no instruction: its first word and the second
// decide (a label without ":" before data: "msg db 'Hi'").
bool is_directive(std::string_view code, const std::vector<std::string>& macro_names) {
  // Reads the first char unchecked, so code must not be empty; parse_line has dealt with empty
  // code before it calls. The bracketed form is that of "[bits 16]".
  if (code.front() == '[') return true;
  auto [first, rest] = first_word(code);
  std::string word = lower(first);
  if (is_one_of(word, kDirectives)) return true;
  // Macro names are compared as written, case included, unlike the directive words above.
  if (std::find(macro_names.begin(), macro_names.end(), std::string(first)) != macro_names.end()) return true;
  std::string second = lower(first_word(rest).first);
  // As a second word "at" is taken for an operand: "jmp at" stays an instruction.
  return is_one_of(second, kDirectives) && second != "at";
}

}  // namespace

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Letter case is kept, so "AX" and "ax" remain different operands. Trimming first means that no
// space is left at either end: " word   [bp+4] " gives "word [bp+4]".
std::string normal_operand(std::string_view operand) {
  std::string out;
  char quote = 0;
  for (char c : trim(operand)) {
    if (quote != 0) {
      if (c == quote) quote = 0;
      out += c;
    } else if (is_blank(c)) {
      if (out.empty() || out.back() != ' ') out += ' ';
    } else {
      if (c == '\'' || c == '"' || c == '`') quote = c;
      out += c;
    }
  }
  return out;
}

// The result has at least one word, an empty one when text is blank.
Instruction parse_instruction(std::string_view text) {
  Instruction instruction;
  auto [word, rest] = first_word(text);
  instruction.words.push_back(canonical_word(word));
  // Prefixes may be stacked, and the word that ends the run is the mnemonic. A prefix with nothing
  // after it, such as a lone "lock", stays the only word.
  while (is_one_of(instruction.words.back(), kPrefixes) && !rest.empty()) {
    auto next = first_word(rest);
    rest = next.second;
    instruction.words.push_back(canonical_word(next.first));
  }
  // Runs once all words are known, since the meaning of "rep" depends on the word after it: "rep
  // cmpsb" becomes "repe", "cmpsb", while "rep movsb" keeps its "rep".
  for (std::size_t i = 0; i + 1 < instruction.words.size(); ++i)
    if (instruction.words[i] == "rep" && is_one_of(instruction.words[i + 1], kCompares)) instruction.words[i] = "repe";
  for (const std::string& operand : split_operands(rest)) instruction.operands.push_back(normal_operand(operand));
  return instruction;
}

AsmLine parse_line(std::string_view text, const std::vector<std::string>& macro_names) {
  AsmLine line;
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  line.text = text;
  // The CR of a CRLF line end is already gone, so one found here lies inside the line. Only the
  // text and the kind are set then; the other parts stay empty.
  if (text.find('\r') != std::string_view::npos) {
    line.raw_only = true;
    line.kind = LineKind::directive;
    return line;
  }
  std::size_t semi = comment_start(text);
  std::string_view code = text.substr(0, semi);
  if (semi != std::string_view::npos) {
    line.has_comment = true;
    line.comment = text.substr(semi + 1);
  }
  std::size_t code_end = code.size();
  while (code_end > 0 && is_blank(code[code_end - 1])) --code_end;
  line.gap = code.substr(code_end);
  code = code.substr(0, code_end);
  // A comment after the backslash rules out continuation. This only sets the flag: the kind
  // "continued" is never assigned here, as it depends on the line before.
  line.continues = !line.has_comment && !code.empty() && code.back() == '\\';
  std::size_t indent = 0;
  while (indent < code.size() && is_blank(code[indent])) ++indent;
  line.indent = code.substr(0, indent);
  code.remove_prefix(indent);
  if (code.empty()) {
    // With no code, the blanks were all taken as trailing ones above, so for "  ; note" the indent
    // has to be copied from the gap.
    line.indent = line.gap;
    line.kind = line.has_comment ? LineKind::comment : LineKind::blank;
    return line;
  }
  if (code.front() == '%') {
    line.kind = LineKind::preprocessor;
    line.code = code;
    return line;
  }
  if (std::size_t length = label_length(code); length != 0) {
    line.label = code.substr(0, length);
    code.remove_prefix(length + 1);
    std::size_t blanks = 0;
    while (blanks < code.size() && is_blank(code[blanks])) ++blanks;
    // The blanks after the colon replace those before the label, so "next: mov ax,bx" has an
    // indent of one space; with none there, the earlier indent stays.
    if (blanks != 0) line.indent = code.substr(0, blanks);
    code = trim(code);
  }
  line.code = code;
  if (code.empty()) line.kind = LineKind::label;
  else if (is_directive(code, macro_names)) {
    line.kind = LineKind::directive;
    auto [first, rest] = first_word(code);
    // For "msg db 1" the first word is no directive but the second is, so "msg" is the data label;
    // "db 1" has none.
    if (!is_one_of(lower(first), kDirectives) && is_one_of(lower(first_word(rest).first), kDirectives))
      line.data_label = first;
  }
  else {
    line.kind = LineKind::instruction;
    line.instruction = parse_instruction(code);
  }
  return line;
}

// Mnemonics and registers are returned as well, in order and with repeats. The views point into
// code, whose text must outlive them.
std::vector<std::string_view> names_in(std::string_view code) {
  std::vector<std::string_view> names;
  char quote = 0;
  for (std::size_t i = 0; i < code.size();) {
    char c = code[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
      ++i;
    } else if (c == '\'' || c == '"' || c == '`') {
      quote = c;
      ++i;
    } else if (c == ';') {
      break;
    } else if (is_name_char(c) && !std::isdigit(static_cast<unsigned char>(c))) {
      std::size_t begin = i;
      while (i < code.size() && is_name_char(code[i])) ++i;
      std::string_view name = code.substr(begin, i - begin);
      // A leading "$" lets NASM read a reserved word as a name and is not part of it, so "$loop"
      // gives "loop"; a "$" alone is kept.
      if (name.front() == '$' && name.size() > 1) name.remove_prefix(1);
      names.push_back(name);
    } else if (std::isalnum(static_cast<unsigned char>(c))) {
      while (i < code.size() && is_name_char(code[i])) ++i;  // a number: 0x10, 10h
    } else {
      ++i;
    }
  }
  return names;
}

// A second dot marks NASM's special symbols, which do not belong to the label before them; the
// size test keeps name[1] in range and refuses a lone ".".
bool is_local_name(std::string_view name) { return name.size() > 1 && name[0] == '.' && name[1] != '.'; }

}  // namespace vaskify
