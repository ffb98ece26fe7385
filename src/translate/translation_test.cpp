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
      {"\tnop; cx=", "\t nop\n"},  // cut off by the end of the source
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

// With a label prefix every label vask makes starts with "?" and the prefix,
// in each line that writes one (blocks, else parts, the jumps to an end and
// the long jumps' skip labels); the text of the source is left as it is,
// even where it reads like a label.
TEST(TranslateOptions, LabelPrefix) {
  struct Case {
    const char* source;
    const char* assembly;
  } cases[] = {
      {"\t=={\n\t};\n", "\tjnz ?pEls0001\n?pTop0001:\n?pEls0001:\n?pEnd0001:\n"},
      {"\t.<>{\n\t}-.;\n", "\tjnz ?pTop0001\n\tjmp ?pEls0001\n?pTop0001:\n\tloop ?pTop0001\n?pEls0001:\n?pEnd0001:\n"},
      {"\t?<>{\n\t}.,.{\n\t}-<>;\n",
       "\tjcxz ?pEls0001\n?pTop0001:\n\tjmp ?pTop0001\n\tjmp ?pEnd0001\n?pEls0001:\n?pTop0002:\n"
       "\tloopnz ?pTop0002\n?pEls0002:\n?pEnd0001:\n"},
      {"\t{\n\t.<lbl;\n\t.==0;\n\t?==;\n\t.;\n\t};\n",
       "?pTop0001:\n\tjge ?pEnd0002\n\tjmp lbl\n?pEnd0002:\n\tjnz ?pEnd0003\n\tjmp ?pEnd0001\n?pEnd0003:\n"
       "\tjcxz ?pEnd0001\n\tjmp short ?pEnd0001\n?pEls0001:\n?pEnd0001:\n"},
      {"\t{\n\t{\n\t.};\n\t..0;\n\t};\n",
       "?pTop0001:\n?pTop0002:\n\tjmp short ?pEnd0001\n?pEls0002:\n?pEnd0002:\n\tjmp ?pEnd0001\n?pEls0001:\n?pEnd0001:\n"},
      {"msg db '?Top0001';\n\t<lbl;\n", "msg db '?Top0001'\n\tjl lbl\n"},
  };
  TranslateOptions prefixed;
  prefixed.label_prefix = "p";
  for (const Case& c : cases) {
    Translation run = translate(c.source, prefixed);
    EXPECT_EQ(run.status, 0) << c.source << run.error;
    EXPECT_EQ(run.assembly, c.assembly) << c.source;
  }
  // A prefix longer than a line's room for a value.
  prefixed.label_prefix = std::string(40, 'L');
  EXPECT_EQ(translate("\t=={\n\t};\n", prefixed).assembly,
            "\tjnz ?" + prefixed.label_prefix + "Els0001\n?" + prefixed.label_prefix + "Top0001:\n?" +
                prefixed.label_prefix + "Els0001:\n?" + prefixed.label_prefix + "End0001:\n");
}

TEST(TranslateOptions, WhatALabelPrefixMayHold) {
  for (const char* text : {"print", "Lib_2", "_", "9"}) EXPECT_TRUE(is_label_prefix(text)) << text;
  for (const char* text : {"", "a-b", "a b", "a.b", "?", "x:", "\xC3\xA9"}) EXPECT_FALSE(is_label_prefix(text)) << text;
}

}  // namespace vask
