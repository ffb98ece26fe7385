/*
 * Checks the line cutter through its public functions, mostly with tables of input and expected
 * parts. The rows favour input where a separator stands inside quotes or where a word changes the
 * kind of the line, and each table check prints its input text on failure.
 */
#include "vaskify/asm_line.h"

#include <gtest/gtest.h>

namespace vaskify {
namespace {

TEST(AsmLine, CutsALineIntoItsParts) {
  struct Case {
    const char* text;
    LineKind kind;
    const char* label;
    const char* code;
    const char* comment;
  };
  // The quoted semicolons in "cmp al,';'" and "db 'a;b',0" must not start a comment. In the "msg"
  // row the label stays empty, because a name without a colon remains part of the code.
  const Case cases[] = {
      {"", LineKind::blank, "", "", ""},
      {"  ; note", LineKind::comment, "", "", " note"},
      {"start:", LineKind::label, "start", "", ""},
      {".loop:  ; again", LineKind::label, ".loop", "", " again"},
      {"next: mov ax,bx ; move", LineKind::instruction, "next", "mov ax,bx", " move"},
      {"\tcmp al,';'", LineKind::instruction, "", "cmp al,';'", ""},
      {"msg db 'a;b',0 ; text", LineKind::directive, "", "msg db 'a;b',0", " text"},
      {"\ttimes 510-($-$$) db 0", LineKind::directive, "", "times 510-($-$$) db 0", ""},
      {"%define X 1", LineKind::preprocessor, "", "%define X 1", ""},
      {"[bits 16]", LineKind::directive, "", "[bits 16]", ""},
      {"\tmymacro 1,2", LineKind::directive, "", "mymacro 1,2", ""},
  };
  for (const Case& c : cases) {
    // Every row gets the same macro list; without it "mymacro 1,2" would be read as an
    // instruction.
    AsmLine line = parse_line(c.text, {"mymacro"});
    EXPECT_EQ(line.kind, c.kind) << c.text;
    EXPECT_EQ(line.label, c.label) << c.text;
    EXPECT_EQ(line.code, c.code) << c.text;
    EXPECT_EQ(line.comment, c.comment) << c.text;
  }
}

TEST(AsmLine, ReadsAnInstructionAsNasmDoes) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
    std::vector<std::string> operands;
  };
  // Words are brought to lower case and one spelling while operands keep their case, hence "jz"
  // from "JE" but "AX" unchanged. "rep" turns into "repe" before cmpsb and not before movsb.
  const Case cases[] = {
      {"mov  AX ,  word [bp+4]", {"mov"}, {"AX", "word [bp+4]"}},
      {"JE done", {"jz"}, {"done"}},
      {"rep movsb", {"rep", "movsb"}, {}},
      {"rep cmpsb", {"repe", "cmpsb"}, {}},
      {"repnz scasb", {"repne", "scasb"}, {}},
      {"cmp al, ', '", {"cmp"}, {"al", "', '"}},
      {"out dx,al\n", {"out"}, {"dx", "al"}},
      {"es lodsb", {"es", "lodsb"}, {}},
  };
  for (const Case& c : cases) {
    Instruction in = parse_instruction(c.text);
    EXPECT_EQ(in.words, c.words) << c.text;
    EXPECT_EQ(in.operands, c.operands) << c.text;
  }
}

TEST(AsmLine, FindsTheNamesOutsideQuotes) {
  std::vector<std::string_view> names = names_in("jmp .done ; x");
  EXPECT_EQ(names, (std::vector<std::string_view>{"jmp", ".done"}));
  names = names_in("dw $loop, 10h, 'skip', main.x");
  // "10h" is skipped as a number and 'skip' as a string, "$loop" loses its "$", and "main.x" stays
  // one name because the dot is a name char.
  EXPECT_EQ(names, (std::vector<std::string_view>{"dw", "loop", "main.x"}));
  EXPECT_TRUE(is_local_name(".loop"));
  EXPECT_FALSE(is_local_name("..@x"));
  EXPECT_FALSE(is_local_name("main.loop"));
}

}  // namespace
}  // namespace vaskify
