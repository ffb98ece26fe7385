#include "source_generator.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace vask::bench {

namespace {

// Moves, arithmetic, logic, shifts, compares, the three-operand forms, the
// auto-increment addresses, and statements that run over two lines.
constexpr Form kOperandFirst[] = {
    {14, 0, "$r=$a;"},         {4, 0, "$b=$b;"},           {5, 0, "$r=$m;"},
    {5, 0, "$m=$r;"},          {3, 0, "$v=$r;"},           {2, 0, "$m=$n;"},
    {2, 0, "$e=$e;"},          {5, 0, "$r=$a+$a;"},        {2, 0, "$r=$a-$a+$n;"},
    {3, 0, "$r+$a;"},          {2, 0, "$r-$a;"},           {5, 0, "$r+;"},
    {3, 0, "$r-;"},            {1, 0, "$r++;"},            {6, 0, "$r-$a?"},
    {2, 0, "$b-$n?"},          {2, 0, "$r&$n?"},           {1, 0, "$r?"},
    {1, 0, "$r=$a-$a?"},       {1, 0, "$r=$r=$a;"},        {1, 0, "$r=$r=;"},
    {2, 0, "$r=;"},            {2, 0, "$r<$n;"},           {1, 0, "$r>cl;"},
    {1, 0, "$r+->cl;"},        {1, 0, "$r<<$n;"},          {1, 0, "$r>>>1;"},
    {1, 0, "$r=+$b;"},         {1, 0, "$e=+-$r;"},         {1, 0, "$r==$r;"},
    {2, 0, "$r===$m;"},        {1, 0, "$b=$c;"},           {1, 0, "$r*$a;"},
    {1, 0, "$r=$r*$n;"},       {1, 0, "$r,$r*$n;"},        {1, 0, "$r,$r<cl;"},
    {1, 0, "$r,$r>cl;"},       {1, 0, "$s,$r=$m;"},        {3, 0, "$b=$i;"},
    {2, 0, "$i=$b;"},          {1, 0, "$r=$i+$r;"},        {1, 0, "$i=$i;"},
    {1, 0, "ax/$r;"},          {1, 0, "ax//$r;"},          {2, 0, "$r=$x;"},
    {2, 0, "$r^$r;"},          {2, 0, "$r|$n;"},           {2, 0, "$r&$n;"},
    {1, 0, "$b='$q';"},        {1, 0, "$r=$a\n+$a;"},      {1, 0, "$r=(offset $v+\n$n);"},
};

// Plain assembler instructions, written through as raw instructions.
constexpr Form kRawInstructions[] = {
    {4, 0, "mov $r,$a;"}, {2, 0, "xor $r,$r;"}, {2, 0, "cmp $r,$n;"}, {1, 0, "shl $r,1;"},
    {1, 0, "nop;"},       {1, 0, "cwde;"},      {1, 0, "rep movsb;"}, {1, 0, "lodsb;"},
    {1, 0, "push $r;"},   {1, 0, "pop $r;"},    {1, 0, "call $p;"},   {1, 0, "int 21h;"},
    {1, 0, "in al,dx;"},  {1, 0, "out dx,al;"},
};

// Statements led by punctuation: pushes, calls, interrupts, string and port
// instructions, flags, one-operand arithmetic, loops and returns.
constexpr Form kOperatorFirst[] = {
    {8, 0, "=$r;"},     {4, 0, "=$r=$r;"},     {2, 0, "=$r=$r=$r;"}, {6, 0, "=.$p;"},
    {4, 0, "!21h;"},    {1, 0, "!$n;"},        {2, 0, "<>**=**;"},   {2, 0, "<>*=*;"},
    {2, 0, "<>*=;"},    {1, 0, "<>**=;"},      {1, 0, "<>*-?"},      {1, 0, "==*-*?"},
    {1, 0, "<>****=****;"}, {2, 0, "*=*;"},    {2, 0, "=*;"},        {2, 0, "=**;"},
    {2, 0, "*=;"},      {2, 0, "**=;"},        {1, 0, "*-?"},        {2, 0, "=@;"},
    {2, 0, "@=;"},      {1, 0, "=@@$n;"},      {1, 0, "@$n=;"},      {2, 0, "+;"},
    {2, 0, "-;"},       {2, 0, "|;"},          {2, 0, "&;"},         {1, 0, "^;"},
    {1, 0, "!+;"},      {1, 0, "!-;"},         {2, 0, "&$r;"},       {1, 0, "^$r;"},
    {1, 0, "-$r;"},     {1, 0, "*$r;"},        {1, 0, "**$r;"},      {1, 0, "/$r;"},
    {1, 0, "//$r;"},    {2, 0, "=?\?;"},        {2, 0, "?\?=;"},       {1, 0, "=?;"},
    {1, 0, "?=;"},      {1, 0, "*;"},          {1, 0, "**;"},        {1, 0, "><;"},
    {1, 0, "'+;"},      {1, 0, "\"*;"},        {2, 0, "-.$l;"},      {1, 0, "-<>$l;"},
    {1, 0, ".=$n;"},
};

// Jumps to labels and to the ends of the enclosing constructs.
constexpr Form kJumps[] = {
    {8, 0, "$c$l;"}, {2, 0, ".$c$l;"}, {4, 0, ".$l;"}, {2, 0, "..$l;"},
    {5, 1, "$c;"},   {2, 2, "$c1;"},   {2, 1, ".;"},   {1, 1, "..;"},
    {1, 2, ".1;"},   {2, 1, "?==;"},   {1, 0, "?==$l;"}, {1, 1, ".$c;"},
};

// The ways a loop block ends: back to its top or not.
constexpr Form kLoopEnds[] = {
    {4, 0, "}-.;"}, {3, 0, "}.;"}, {3, 0, "}$c;"}, {1, 0, "}-<>;"},
    {1, 0, "}-==;"}, {1, 0, "}?==;"}, {2, 0, "};"},
};

// The else statements that go on with a further part of an if construct.
constexpr Form kElseParts[] = {
    {4, 0, "},$c{"}, {1, 0, "},.{"}, {1, 0, "},.$c{"},
};

// The ends of an if construct; the exits need an enclosing construct.
constexpr Form kIfEnds[] = {
    {10, 0, "};"}, {1, 1, ".};"}, {1, 1, "..};"},
};

constexpr const char* kConditions[] = {
    "+-", "-+", "<<", ">>=", "=>>", "==", "<>", "<<=", "=<<", ">>",
    "--", "++", "&&", "||", "<",  ">=", "=>", "<=",  "=<",  ">",
};
// The conditions most used in practice, chosen more often.
constexpr const char* kCommonConditions[] = {"==", "<>", "<", ">", "<=", ">=", "<<", ">>"};

constexpr const char* kRegisters16[] = {"ax", "bx", "cx", "dx", "si", "di", "bp", "ax", "bx", "cx"};
constexpr const char* kRegisters8[] = {"al", "bl", "cl", "dl", "ah", "bh", "ch", "dh"};
constexpr const char* kRegisters32[] = {"eax", "ebx", "ecx", "edx", "esi", "edi"};
constexpr const char* kSegments[] = {"es", "ds", "fs", "gs"};
constexpr const char* kMemory[] = {
    "[bx]",          "[bx+si]",          "[bp-4]",      "[si+2]",     "word ptr [di]",
    "byte ptr [bx+1]", "es:[di]",        "tbl_1[bx]",   "[bx+si+12]", "dword ptr [esi]",
    "[bp+6]",        "word ptr es:[bx]",
};
constexpr const char* kAutoIncrements[] = {
    "[si+]", "[di+]", "[+si]", "[+di]", "[bx+]", "es:[di+]", "[si-]", "byte ptr [si+]",
};
constexpr const char* kNumbers[] = {"0", "1", "2", "4", "8", "10", "16", "100", "0FFh", "1234h", "80h", "0Ah"};
constexpr const char* kVariables[] = {"count", "total", "flags", "buf_len", "index", "limit", "result", "temp"};
constexpr const char* kExpressions[] = {
    "(offset tbl_1+2)", "(size buf_2)", "(3*4+1)", "(seg data_1)", "((1 shl 4)-1)", "(count_1*2)",
};
constexpr const char* kLabelStems[] = {"next", "done", "again", "skip", "found", "retry"};
constexpr const char* kComments[] = {
    "save the caller's registers", "next element", "loop until the count runs out",
    "compare with the limit", "restore", "clear the carry", "address of the table",
    "see the note on 'quotes\\' above", "fast path", "TODO: check the bounds",
    "step both pointers; then compare the bytes again", "x",
};
constexpr const char* kRawLines[] = {
    "\t.386\n", "\tdb 90h\n", "\tEVEN\n", "\tdw offset tbl_1\n", "\tdb 'a;b\\c'\n",
    "\tmov ax,@data ; set up ds\n",
};
constexpr const char* kDataDefinitions[] = {
    " dw 0;", " dw 1234h;", " db 'message text$';", " dw 1,2,3,4,5,6,7,8;", " db 64 dup (0);",
    " dd 0;\t\\ a doubleword",
};

// The punctuation that a spaced-out statement has blanks around.
bool is_spaced_punctuation(char c) { return c != '\0' && std::strchr("=+-<>&|^*/?", c) != nullptr; }

// True when no quote is left open at the end of line, so that a backslash
// after it starts a comment (a statement such as '+; opens one).
bool quotes_closed(std::string_view line) {
  char open_quote = 0;
  for (char c : line) {
    if (open_quote != 0) {
      if (c == open_quote) open_quote = 0;
    } else if (c == '\'' || c == '"') {
      open_quote = c;
    }
  }
  return open_quote == 0;
}

}  // namespace

SourceGenerator::SourceGenerator(uint64_t seed) : state_(seed) {}

// splitmix64: the same numbers on every compiler and library.
uint64_t SourceGenerator::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

unsigned SourceGenerator::below(unsigned n) {
  return static_cast<unsigned>(((next() >> 32) * n) >> 32);
}

// Chooses a form by weight among those whose needed constructs are open.
template <std::size_t N>
const Form& SourceGenerator::pick_form(const Form (&forms)[N], int constructs) {
  unsigned total = 0;
  for (const Form& form : forms)
    if (form.constructs <= constructs) total += form.weight;
  unsigned chosen = below(total);
  for (const Form& form : forms) {
    if (form.constructs > constructs) continue;
    if (chosen < form.weight) return form;
    chosen -= form.weight;
  }
  return forms[0];
}

void SourceGenerator::append_label_name(std::string& text) {
  char name[32];
  unsigned number = label_ + below(8);
  std::snprintf(name, sizeof name, "%s_%u", pick(kLabelStems), number > 4 ? number - 4 : number);
  text += name;
}

// One operand of the kind that a "$" letter of a form names.
void SourceGenerator::append_operand(std::string& text, char kind) {
  char buffer[40];
  switch (kind) {
    case 'r': text += pick(kRegisters16); break;
    case 'b': text += pick(kRegisters8); break;
    case 'e': text += pick(kRegisters32); break;
    case 's': text += pick(kSegments); break;
    case 'm': text += pick(kMemory); break;
    case 'i': text += pick(kAutoIncrements); break;
    case 'n': text += pick(kNumbers); break;
    case 'x': text += pick(kExpressions); break;
    case 'l': append_label_name(text); break;
    case 'q': text += chance(10) ? "\\" : std::string(1, static_cast<char>('a' + below(26))); break;
    case 'c': text += chance(60) ? pick(kCommonConditions) : pick(kConditions); break;
    case 'v':
      std::snprintf(buffer, sizeof buffer, "%s_%u", pick(kVariables), below(100));
      text += buffer;
      break;
    case 'p':
      std::snprintf(buffer, sizeof buffer, "proc_%u", below(procedure_ + 1));
      text += buffer;
      break;
    case 'a': {  // any source: mostly registers, then numbers, variables and memory
      unsigned r = below(20);
      append_operand(text, r < 10 ? 'r' : r < 14 ? 'n' : r < 17 ? 'v' : 'm');
      break;
    }
  }
}

// Writes a form with its operands; a line break inside it continues the
// statement on a further line, indented one step more. Some operand-first
// statements are spaced out: ax = bx + cx;
void SourceGenerator::expand(std::string& text, const char* form, int indent) {
  bool spaced = form[0] == '$' && chance(10);
  for (const char* p = form; *p != '\0'; ++p) {
    if (*p == '$') {
      append_operand(text, *++p);
    } else if (*p == '\n') {
      text += '\n';
      append_line_start(text, indent + 1);
    } else if (spaced && is_spaced_punctuation(*p)) {
      if (!is_spaced_punctuation(text.back())) text += ' ';
      text += *p;
      if (p[1] == '$') text += ' ';
    } else {
      text += *p;
    }
  }
}

// The blanks that put a code line in its column: mostly tabs, sometimes spaces.
void SourceGenerator::append_line_start(std::string& text, int indent) {
  if (chance(10)) {
    text.append(static_cast<std::size_t>(4 * indent), ' ');
  } else {
    text.append(static_cast<std::size_t>(indent), '\t');
  }
}

void SourceGenerator::append_comment(std::string& text) {
  text += "\\ ";
  text += pick(kComments);
}

// One statement of any family but the blocks, in proportions like those of
// hand-written code.
void SourceGenerator::append_statement(std::string& text, int constructs, int indent) {
  unsigned r = below(100);
  const Form& form = r < 56   ? pick_form(kOperandFirst, constructs)
                     : r < 64 ? pick_form(kRawInstructions, constructs)
                     : r < 86 ? pick_form(kOperatorFirst, constructs)
                              : pick_form(kJumps, constructs);
  expand(text, form.text, indent);
}

// A code line: one statement, sometimes two, sometimes with a comment.
void SourceGenerator::append_statement_line(std::string& text, int constructs) {
  std::size_t line_start = text.size();
  append_line_start(text, constructs + 1);
  append_statement(text, constructs, constructs + 1);
  // A statement that leaves a quote open ('+;) takes nothing after it on its
  // line: a later quote would close it, and a backslash after that would cut the line.
  if (chance(8) && quotes_closed(std::string_view(text).substr(line_start))) {
    text += ' ';
    append_statement(text, constructs, constructs + 1);
  }
  if (chance(15) && quotes_closed(std::string_view(text).substr(line_start))) {
    text += "\t";
    append_comment(text);
  }
  text += '\n';
}

// A loop or an if construct with its parts, each part a body of its own.
void SourceGenerator::append_block(std::string& text, int constructs) {
  int indent = constructs + 1;
  unsigned kind = below(10);
  append_line_start(text, indent);
  if (kind < 4) {  // a loop
    text += "{\n";
    append_body(text, constructs + 1);
    append_line_start(text, indent);
    expand(text, pick_form(kLoopEnds, constructs).text, indent);
  } else if (kind < 9) {  // an if, perhaps with else parts
    if (chance(40)) {
      expand(text, "$r-$a? ", indent);
    }
    expand(text, chance(80) ? "$c{" : ".$c{", indent);
    text += '\n';
    append_body(text, constructs + 1);
    for (unsigned parts = chance(40) ? 1 + below(2) : 0; parts > 0; --parts) {
      append_line_start(text, indent);
      expand(text, parts == 1 && chance(50) ? "},{" : pick_form(kElseParts, constructs).text, indent);
      text += '\n';
      append_body(text, constructs + 1);
    }
    append_line_start(text, indent);
    expand(text, pick_form(kIfEnds, constructs).text, indent);
  } else {  // entered only when CX is not zero
    text += "?<>{\n";
    append_body(text, constructs + 1);
    append_line_start(text, indent);
    text += chance(50) ? "}-.;" : "};";
  }
  if (chance(10)) {
    text += "\t";
    append_comment(text);
  }
  text += '\n';
}

// The lines inside a procedure or a block: statements, nested blocks (fewer
// the deeper), labels, comments, blank lines and raw lines.
void SourceGenerator::append_body(std::string& text, int constructs) {
  unsigned count = constructs == 0 ? 10 + below(40) : 2 + below(8);
  unsigned block_chance = constructs < 4 ? 8 - 2 * static_cast<unsigned>(constructs) : 0;
  for (unsigned i = 0; i < count; ++i) {
    unsigned r = below(100);
    if (r < block_chance) {
      append_block(text, constructs);
    } else if (r < block_chance + 3) {  // a label, alone or before code
      ++label_;
      append_label_name(text);
      text += ':';
      if (chance(30)) {
        text += '\t';
        append_statement(text, constructs, constructs + 1);
      }
      text += '\n';
    } else if (r < block_chance + 7) {
      append_line_start(text, constructs + 1);
      append_comment(text);
      text += '\n';
    } else if (r < block_chance + 10) {
      text += '\n';
    } else if (r < block_chance + 12) {
      text += '!';
      text += pick(kRawLines);
    } else {
      append_statement_line(text, constructs);
    }
  }
}

void SourceGenerator::append_data_section(std::string& text) {
  char line[64];
  std::snprintf(line, sizeof line, "CODE ENDS;\nDATA_%u SEGMENT;\n", procedure_);
  text += line;
  for (unsigned count = 2 + below(8); count > 0; --count) {
    std::snprintf(line, sizeof line, "%s_%u", pick(kVariables), below(100));
    text += line;
    text += pick(kDataDefinitions);
    text += '\n';
  }
  std::snprintf(line, sizeof line, "DATA_%u ENDS;\nCODE SEGMENT;\n", procedure_);
  text += line;
}

void SourceGenerator::append_header(std::string& text) {
  text +=
      "\\ A benchmark source: procedures written in the operator notation.\n"
      "!\t.386\n"
      "CODE SEGMENT;\n"
      "ASSUME cs:CODE,ds:CODE;\n";
}

void SourceGenerator::append_unit(std::string& text) {
  char line[64];
  ++procedure_;
  if (chance(10)) append_data_section(text);
  if (chance(30)) {
    text += "\n\\ ";
    text += pick(kComments);
    text += '\n';
  }
  std::snprintf(line, sizeof line, "proc_%u PROC NEAR;\n", procedure_);
  text += line;
  append_body(text, 0);
  text += "\t.=;\n";
  std::snprintf(line, sizeof line, "proc_%u ENDP;\n", procedure_);
  text += line;
}

void SourceGenerator::append_footer(std::string& text) { text += "CODE ENDS;\nEND;\n"; }

std::string generate_source(std::size_t bytes, uint64_t seed) {
  SourceGenerator generator(seed);
  std::string text;
  text.reserve(bytes + 4096);
  generator.append_header(text);
  while (text.size() < bytes) generator.append_unit(text);
  generator.append_footer(text);
  return text;
}

}  // namespace vask::bench
