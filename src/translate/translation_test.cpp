#include "vask/translate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  EXPECT_EQ(run.error_line, 3u);
  EXPECT_EQ(run.error_words, "syntax error");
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
    if (c.status == 2) {
      EXPECT_EQ(run.error, "\nerror 02: statement not finished at or near line " + std::to_string(c.line) + "\n\n");
    }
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

// The warnings of the reading and of the statements: each source gives
// exactly the warnings listed, at their editor's lines, and the assembly of
// the run without warnings.
TEST(TranslateOptions, WarningsOfLinesAndStatements) {
  const std::string kLong = "line longer than 299 bytes: the rest is read as a new line";
  const std::string kCut = "the rest of the line is ignored";
  const std::string kRunsOn = "statement running on over the line end into another operand on line 2";
  struct Case {
    std::string source;
    std::vector<Warning> warnings;
  } cases[] = {
      // The rest of a long line is warned of when it holds something.
      {"\tnop; \\" + std::string(300, 'x') + " ax=1;\n\tnop;\n", {{1, kLong}}},
      {"\t\\" + std::string(400, '\\') + "\n", {}},
      {"\tnop;" + std::string(293, ' ') + "\n\tnop;\n", {}},  // only the LF is left over
      {"\tnop;" + std::string(400, ' ') + "\n", {}},
      {"!" + std::string(300, 'x') + "\n", {{1, kLong}}},
      // A CR not followed by LF, and a NUL, when the rest of the line holds text.
      {"\tax=bx;\r\tcx=dx;\r\n", {{1, kCut}}},
      {std::string("\tax=bx;\r\n\tax=bx;\r\r\n\tax=bx;\0\0\n", 29), {}},
      {std::string("\tax=bx;\0cx=dx;\n", 15), {{1, kCut}}},
      {std::string("!db 1\0junk\n\tax=bx; \\ a\0b\n", 25), {{1, kCut}}},
      // Each once a line, and the lines after a long line are the editor's.
      {[] {
         std::string s;
         for (int i = 0; i < 50; ++i) s += "\tax=bx;\r";
         return s + "\n" + std::string("\tcx=dx;\0x\n", 10);
       }(),
       {{1, kCut}, {1, kLong}, {2, kCut}}},
      // An exchange tested at once.
      {"\tax==bx?\n", {{1, "exchange, then a test of ax: a comparison is `ax-bx?`"}}},
      {"\tax==bx;\n\tax-bx?\n\tword [x]==bx;\n", {}},
      // An auto-increment that steps no register.
      {"\tax=[si+2+];\n",
       {{1, "auto-increment \"inc 2\", which steps no register (a step takes the letters and digits next to its sign)"}}},
      {"\tax=[+my_var];\n",
       {{1, "auto-increment \"inc my\", which steps no register (a step takes the letters and digits next to its sign)"}}},
      {"\tmov ax,[2--];\n",
       {{1, "auto-increment \"dec 2\", which steps no register (a step takes the letters and digits next to its sign)"}}},
      {"\tax=[si+];\n\tax=[+BX+si];\n\t[+di]=[esi-];\n\tax=bx=[si+];\n\t[si+]+;\n", {}},
      // A statement running on: after a ";" set off by a blank, its words were a comment.
      {"\tax=bx;  ; load ax\n\tcx=dx;\n", {{1, kRunsOn + " (a \";\" missing? a comment starts with \"\\\", not \";\")"}}},
      {"\tax=bx ; load ax\n\tcx=dx;\n", {{1, kRunsOn + " (a \";\" missing? a comment starts with \"\\\", not \";\")"}}},
      {"\tax=bx; cx=dx\n\tdx=1;\n", {{1, kRunsOn + " (a \";\" missing?)"}}},
  };
  TranslateOptions warned;
  warned.warnings = true;
  for (const Case& c : cases) {
    Translation run = translate(c.source, warned);
    ASSERT_EQ(run.warnings.size(), c.warnings.size()) << c.source;
    for (std::size_t i = 0; i < c.warnings.size(); ++i) {
      EXPECT_EQ(run.warnings[i].line, c.warnings[i].line) << c.source;
      EXPECT_EQ(run.warnings[i].message, c.warnings[i].message) << c.source;
    }
    Translation plain = translate(c.source);
    EXPECT_EQ(run.assembly, plain.assembly) << c.source;
    EXPECT_EQ(run.status, plain.status) << c.source;
  }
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
  EXPECT_EQ(ended.error, "\nerror: " + run.warnings[0].message + " at line 2 [-Werror]\n\n");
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

namespace vask {
namespace {

// The assembly without the lines that start at the markers' offsets.
std::string without_markers(const std::string& assembly, const std::vector<LineMarker>& markers) {
  std::string kept;
  std::size_t from = 0;
  for (const LineMarker& marker : markers) {
    kept.append(assembly, from, marker.offset - from);
    from = assembly.find('\n', marker.offset) + 1;
  }
  return kept.append(assembly, from);
}

// The markers are told where they stand, also past the first buffer's worth
// of output, so a source's own lines that read like markers (a raw line and
// column-one text here) are told apart from them; taken out at their
// offsets, they leave the assembly of the plain run.
TEST(TranslateOptions, LineMarkersAtTheirOffsets) {
  std::string source;
  for (int i = 0; i < 20000; ++i) source += "\tax=bx;\n!%line 1+0 prog.v\n%line 2+0 prog.v;\tcx=\n\tdx;\n";
  TranslateOptions marked;
  marked.line_markers = true;
  marked.source_name = "prog.v";
  std::vector<LineMarker> told;
  marked.on_line_marker = [&told](const LineMarker& marker) { told.push_back(marker); };
  Translation run = translate(source, marked);
  ASSERT_EQ(run.status, 0);
  ASSERT_GT(run.assembly.size(), 2 * kStreamBufferSize);
  EXPECT_EQ(run.line_markers.size(), 3u * 20000);
  EXPECT_EQ(told.size(), run.line_markers.size());
  uint64_t previous_end = 0;
  for (const LineMarker& marker : run.line_markers) {
    ASSERT_GE(marker.offset, previous_end);
    std::string expected = "%line " + std::to_string(marker.line) + "+0 prog.v\n";
    ASSERT_EQ(run.assembly.compare(marker.offset, expected.size(), expected), 0) << marker.offset;
    previous_end = marker.offset + expected.size();
  }
  EXPECT_EQ(run.line_markers[1].line, 2u);  // the raw line's marker
  EXPECT_EQ(without_markers(run.assembly, run.line_markers), translate(source).assembly);
  EXPECT_TRUE(translate(source).line_markers.empty());
}

}  // namespace
}  // namespace vask
