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
  EXPECT_EQ(run.error_line, 3u);
  EXPECT_EQ(run.error_words, "syntax error");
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
