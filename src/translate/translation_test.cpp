#include "vask/translate.h"

#include <gtest/gtest.h>

#include <string>

namespace vask {
namespace {

// The frame: empty statements, raw instructions and the order of main and post texts.
TEST(TranslateStatement, Frame) {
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
      {"DATA;\n\tmov\n!raw\n\tax;\n", "DATA\nraw\n\t mov ax\n"},
  };
  for (const Case& c : cases) {
    Translation run = translate(c.source);
    EXPECT_EQ(run.status, 0) << c.source << run.error;
    EXPECT_EQ(run.assembly, c.assembly) << c.source;
  }
}

TEST(TranslateStatement, ErrorsKeepWhatWasWritten) {
  Translation run = translate("\tnop;\n\tnop;\n\t_x;\n\tnop;\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.error, "\nerror 02: syntax error at or near line 3\n\n");
  EXPECT_EQ(run.assembly, "\t nop\n\t nop\n");
  Translation spans = translate("\tx=tbl[bx\n");
  EXPECT_EQ(spans.status, 10);
  EXPECT_EQ(spans.error, "\nerror 0a: part of identifier spans lines at or near line 1\n\n");
}

// A statement cut off by the end of the source is error 2 at the line it
// began on, after what came before it was written; blank lines, comments and
// column-one text after the last statement are none. The errors that a
// line's end raises inside a token come first, and this one before a block
// left open.
TEST(TranslateSource, StatementCutOffByTheEnd) {
  struct Case {
    const char* source;
    int status;
    uint64_t line;
    const char* assembly;
  } cases[] = {
      {" ax=4C00h;\n !21h\n", 2, 2, "\tmov ax,4C00h\n"},
      {"\tnop; cx=", 2, 1, "\t nop\n"},
      {"\tax=(bx+\n\t  cx", 2, 1, ""},
      {"\tax=bx\nlbl:\n\n\\ c\n", 2, 1, "lbl:\n"},
      {"\t=={\n\tax=bx;\n\t}\n", 2, 3, "\tjnz ?Els0001\n?Top0001:\n\tmov ax,bx\n"},
      {"\tnop;\n\n\\ a comment\nDATA\n", 0, 0, "\t nop\nDATA"},
      {"\tal='a", 9, 1, ""},
      {"\tx=tbl[bx", 10, 1, ""},
  };
  for (const Case& c : cases) {
    Translation run = translate(c.source);
    EXPECT_EQ(run.status, c.status) << c.source;
    EXPECT_EQ(run.error_line, c.line) << c.source;
    EXPECT_EQ(run.assembly, c.assembly) << c.source;
    if (c.status == 2)
      EXPECT_EQ(run.error, "\nerror 02: statement not finished at or near line " + std::to_string(c.line) + "\n\n");
  }
}

// A line longer than 299 bytes is several physical lines: the default error
// form counts them, the line the error carries for tools (and every warning)
// counts lines by their line ends.
TEST(TranslateSource, EditorsLineAfterALongLine) {
  std::string source = "\tnop; \\" + std::string(400, 'x') + "\n\tax=bx;\n\t_x;\n";
  Translation run = translate(source);
  EXPECT_EQ(run.error, "\nerror 02: syntax error at or near line 4\n\n");
  EXPECT_EQ(run.error_line, 3u);
  TranslateOptions warned;
  warned.warnings = true;
  Translation warning = translate("\tnop; \\" + std::string(400, 'x') + " ax=0DEADh;\n\tax==bx?\n", warned);
  ASSERT_EQ(warning.warnings.size(), 2u);
  EXPECT_EQ(warning.warnings[0].line, 1u);
  EXPECT_EQ(warning.warnings[1].line, 2u);
}

TEST(TranslateStatement, LongStatementsAreWrittenInFull) {
  std::string source = "\t";
  std::string expected = "\t";
  for (int i = 0; i < 30; ++i) {
    std::string operand = "[" + std::string(98, static_cast<char>('a' + i % 26)) + "]";
    source += (i ? "\n\t," : "") + operand;  // a physical line holds one operand
    expected += (i ? " , " : " ") + operand;
  }
  Translation run = translate(source + ";\n");
  EXPECT_EQ(run.assembly, expected + "\n");
}

// A block still open when the source ends is error 6 at the line of the
// statement that opened the innermost one (of its else statement for an
// else part), after everything was translated.
TEST(TranslateSource, BlockLeftOpenAtTheEnd) {
  struct Case {
    const char* source;
    uint64_t line;
  } cases[] = {
      {"\tax-bx?\n\t=={\n\tcx+;\n", 2},
      {"\t{\n\t{\n\t};\n\n", 1},
      {"\t{\n\t{\n\tnop;\n", 2},
      {"\t{\n\tnop;\n\t},{\n\tnop;\n", 3},
      {"\t=={\n\t},<{\n\t},{\n", 3},
      {"\t{ nop;\n\t}; {\n", 2},
  };
  for (const Case& c : cases) {
    Translation run = translate(c.source);
    EXPECT_EQ(run.status, 6) << c.source;
    EXPECT_EQ(run.error_line, c.line) << c.source;
    EXPECT_EQ(run.error, "\nerror 06: block not closed at or near line " + std::to_string(c.line) + "\n\n");
  }
  // The assembly file holds the whole translation.
  EXPECT_EQ(translate("\tax-bx?\n\t=={\n\tcx+;\n").assembly,
            "\tcmp ax,bx\n\tjnz ?Els0001\n?Top0001:\n\tinc cx\n");
  EXPECT_EQ(translate("\t{\n\t};\n").status, 0);
}

TEST(TranslateSource, CountsPhysicalLines) {
  EXPECT_EQ(translate("\n\n!x\n\\c\n").lines, 4u);
  EXPECT_EQ(translate("").lines, 0u);
}

}  // namespace
// The library's options: markers named as asked, the warnings collected
// with their lines and the assembly unchanged, and under warnings_are_errors
// the first warning as the error that ends the run, status 11.
TEST(TranslateOptions, MarksAndWarnings) {
  const char* source = "bits 16;\n\tax**bx;\n\tnop;\n";
  TranslateOptions marked;
  marked.line_markers = true;
  marked.source_name = "prog.v";
  EXPECT_EQ(translate(source, marked).assembly,
            "%line 1+0 prog.v\nbits 16\n%line 2+0 prog.v\n\tmul ax,bx\n%line 3+0 prog.v\n\t nop\n");

  TranslateOptions warned;
  warned.warnings = true;
  Translation run = translate(source, warned);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.assembly, translate(source).assembly);
  ASSERT_EQ(run.warnings.size(), 1u);
  EXPECT_EQ(run.warnings[0].line, 2u);
  EXPECT_EQ(run.warnings[0].message,
            "two-operand \"mul ax,bx\", which no assembler takes (the one-operand form is \"**bx;\")");

  warned.warnings_are_errors = true;
  Translation ended = translate(source, warned);
  EXPECT_EQ(ended.status, 11);
  EXPECT_EQ(ended.error_line, 2u);
  EXPECT_EQ(ended.error, "\nwarning: " + run.warnings[0].message + " at line 2\n\n");
  EXPECT_EQ(ended.assembly, "bits 16\n");
}

}  // namespace vask
