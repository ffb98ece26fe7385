/*
 * Checks how file names are derived, how formatted text is appended and how whole sources are
 * translated. The translation tests hand a source string to translate_memory and compare the
 * assembly text, status, error text or line count of the MemoryRun it returns. Most cases stand in
 * tables, whose loops print the failing input.
 */
#include "driver/run.h"

#include <gtest/gtest.h>

#include "driver/format.h"

namespace vask {
namespace {

// The first dot of the file name starts what ".ASM" replaces, so "PROG.V.OLD" gives "PROG.ASM";
// dots in directories do not count. A name without a dot gets ".V", while "prog." keeps its bare
// dot. Bytes outside ASCII stay as they are.
TEST(DeriveFileNames, UpperCasesTheFileNameOnly) {
  struct Case {
    const char* argument;
    const char* input;
    const char* output;
  } cases[] = {
      {"test", "TEST.V", "TEST.ASM"},
      {"prog.src", "PROG.SRC", "PROG.ASM"},
      {"PROG.V.OLD", "PROG.V.OLD", "PROG.ASM"},
      {"prog.", "PROG.", "PROG.ASM"},
      {"../prog", "../PROG.V", "../PROG.ASM"},
      {"dir.d/prog", "dir.d/PROG.V", "dir.d/PROG.ASM"},
      {"Src/x.y/Mixed.v", "Src/x.y/MIXED.V", "Src/x.y/MIXED.ASM"},
      {"/abs/\xC3\xA4z.v", "/abs/\xC3\xA4Z.V", "/abs/\xC3\xA4Z.ASM"},
  };
  for (const Case& c : cases) {
    FileNames names = derive_file_names(c.argument);
    EXPECT_EQ(names.input, c.input) << c.argument;
    EXPECT_EQ(names.output, c.output) << c.argument;
  }
  std::string long_name(1000, 'a');
  EXPECT_EQ(derive_file_names(long_name).output, std::string(1000, 'A') + ".ASM");
}

TEST(AppendFormat, AppendsAtTheEnd) {
  Text text;
  // Text already there must survive the append.
  text += 'x';
  append_format(text, "\t%s %c ?Top%04X:%ld%%\n", {"mov", ',', 10u, 42ul});
  EXPECT_EQ(text, "x\tmov , ?Top000A:42%\n");
  text.clear();
  append_format(text, "?End%04X", {0x12345u});
  EXPECT_EQ(text, "?End12345");  // numbers past four digits are shown in full
}

// The frame: empty statements, raw instructions and the order of main and post texts.
TEST(TranslateStatement, Frame) {
  // A statement goes out once its ";" is reached: the raw line inside the last source therefore
  // comes before the mov that surrounds it, and the unfinished "cx=" leaves nothing.
  struct Case {
    const char* source;
    const char* assembly;
  } cases[] = {
      {"", ""},
      {"\t;;\n", ""},
      {"\tmov ax,bx;\n", "\t mov ax , bx\n"},
      {"\tnop;\n", "\t nop\n"},
      {"\t(+);\n", "\t +\n"},
      {"\tmov ax,[si+];\n", "\t mov ax , [si]\n\tinc si\n"},
      {"\tmov [+di],al;\n", "\tinc di\n\t mov [di] , al\n"},
      {"\tnop; cx=", "\t nop\n"},  // cut off by the end of the source
      {"DATA;\n\tmov\n!raw\n\tax;\n", "DATA\nraw\n\t mov ax\n"},
  };
  for (const Case& c : cases) {
    MemoryRun run = translate_memory(c.source);
    EXPECT_EQ(run.status, 0) << c.source << run.error;
    EXPECT_EQ(run.assembly, c.assembly) << c.source;
  }
}

// The two statements before the faulty one are written, the one after it is not. The message shows
// the status in hexadecimal, so 10 appears as 0a.
TEST(TranslateStatement, ErrorsKeepWhatWasWritten) {
  MemoryRun run = translate_memory("\tnop;\n\tnop;\n\t_x;\n\tnop;\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.error, "\nerror 02: syntax error at or near line 3\n\n");
  EXPECT_EQ(run.assembly, "\t nop\n\t nop\n");
  MemoryRun spans = translate_memory("\tx=tbl[bx\n");
  EXPECT_EQ(spans.status, 10);
  EXPECT_EQ(spans.error, "\nerror 0a: part of identifier spans lines at or near line 1\n\n");
}

// Thirty operands of 100 characters each make one output line of over 3000 characters, which must
// be neither cut nor broken.
TEST(TranslateStatement, LongStatementsAreWrittenInFull) {
  std::string source = "\t";
  std::string expected = "\t";
  for (int i = 0; i < 30; ++i) {
    std::string operand = "[" + std::string(98, static_cast<char>('a' + i % 26)) + "]";
    source += (i ? "\n\t," : "") + operand;  // a physical line holds one operand
    expected += (i ? " , " : " ") + operand;
  }
  MemoryRun run = translate_memory(source + ";\n");
  EXPECT_EQ(run.assembly, expected + "\n");
}

// Empty lines, raw lines and comment lines count as well as code.
TEST(TranslateSource, CountsPhysicalLines) {
  EXPECT_EQ(translate_memory("\n\n!x\n\\c\n").lines, 4u);
  EXPECT_EQ(translate_memory("").lines, 0u);
}

}  // namespace
}  // namespace vask
