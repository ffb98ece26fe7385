/*
 * Runs translate with an Outline attached and compares what was recorded as short strings, so that
 * one literal checks many fields at once. The first test takes statements, labels and blocks from
 * one program that ends in an error, the second takes the pieces of small sources, and the third
 * checks that the translation comes out the same with and without an outline. All of them go
 * through outlined, which also turns warnings on.
 */
#include "translate/outline_recorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "vask/outline.h"
#include "vask/translate.h"

namespace vask {
namespace {

// A statement as "FIRST:COLUMN-LAST:END asm LINE+COUNT[ post N][ ->TARGET...][ ROLE BLOCK]".
std::string render(const OutlineStatement& s) {
  // Indexed by the value of BlockRole, so the order here must follow the enum's; a role added in
  // its middle would shift the names.
  static const char* const kRoles[] = {"", "opens", "else", "closes", "leaves"};
  std::ostringstream out;
  out << s.first_line << ':' << s.first_column << '-' << s.last_line << ':' << s.end_column << " asm "
      << s.assembly_line << '+' << s.assembly_lines;
  if (s.post_lines != 0) out << " post " << s.post_lines;
  for (const std::string& target : s.targets) out << " ->" << target;
  if (s.role != BlockRole::none) out << ' ' << kRoles[static_cast<int>(s.role)] << ' ' << s.block;
  return out.str();
}

// A block as "OPENING[ ELSE...] CLOSING dDEPTH".
std::string render(const OutlineBlock& b) {
  std::ostringstream out;
  out << b.opening_line;
  for (uint64_t line : b.else_lines) out << " e" << line;
  out << ' ' << b.closing_line << " d" << b.depth;
  return out.str();
}

Translation outlined(std::string_view source, Outline& outline) {
  TranslateOptions options;
  options.outline = &outline;
  options.warnings = true;
  return translate(source, options);
}

// Columns count from 0 and a tab is one char: "start:" fills 0 to 5, the tab is 6, so the first
// statement begins at 1:7 and ends before 13. The trailing line numbers are those the expected
// strings refer to.
constexpr std::string_view kProgram =
    "start:\tax=bx;  \\ a comment\n"  // 1
    "!\tdb 0\n"
    "data db 1;\n"
    "\tcx=[si+];\n"
    "\t=={\n"  // 5
    "\t  <>start;\n"
    "\t  {\n"
    "\t    .1; <1;\n"
    "\t  }-.;\n"
    "\t},{\n"  // 10
    "\t  =.print;\n"
    "\t  ax=(1+\n"
    "\t2);\n"
    "\t};\n"
    "\t.;\n";  // 15: leaves no block, error 7

TEST(Outline, StatementsLabelsAndBlocks) {
  Outline outline;
  Translation run = outlined(kProgram, outline);
  EXPECT_EQ(run.error_number, 7);
  const char* const statements[] = {
      "1:7-1:13 asm 2+1",          "4:1-4:10 asm 5+2 post 1",       "5:1-5:4 asm 7+2 opens 0",
      "6:3-6:11 asm 9+1 ->start",  "7:3-7:4 asm 10+1 opens 1",      "8:5-8:8 asm 11+1 leaves 0",
      "8:9-8:12 asm 12+1 leaves 0", "9:3-9:7 asm 13+3 closes 1",    "10:1-10:4 asm 16+3 else 0",
      "11:3-11:11 asm 19+1 ->print", "12:3-13:4 asm 20+1",          "14:1-14:3 asm 21+2 closes 0",
  };
  // Stops the test on a wrong count, since the loop below indexes both lists by the same i.
  ASSERT_EQ(outline.statements.size(), std::size(statements));
  for (std::size_t i = 0; i < std::size(statements); ++i) EXPECT_EQ(render(outline.statements[i]), statements[i]);
  // The failing statement keeps its source range but has no assembly range, hence 0+0; it is not
  // among the twelve written ones.
  EXPECT_EQ(render(outline.failed), "15:1-15:3 asm 0+0");
  ASSERT_EQ(outline.labels.size(), 1u);
  EXPECT_EQ(outline.labels[0].name, "start");
  EXPECT_EQ(outline.labels[0].line, 1u);
  ASSERT_EQ(outline.blocks.size(), 2u);
  // The block's lines come from the statements that open, split and close it: 5, 10 and 14, at
  // depth 0. The inner block runs from 7 to 9 at depth 1.
  EXPECT_EQ(render(outline.blocks[0]), "5 e10 14 d0");
  EXPECT_EQ(render(outline.blocks[1]), "7 9 d1");
}

// The pieces of one line as "COLUMN+LENGTH:KIND ..."; the kinds by their letters.
std::string pieces_of(std::string_view source) {
  Outline outline;
  outlined(source, outline);
  std::string out;
  // The kind picks its letter by enum value, so the string's order must match PieceKind.
  for (const OutlinePiece& piece : outline.pieces)
    out += std::to_string(piece.line) + ':' + std::to_string(piece.column) + '+' + std::to_string(piece.length) +
           "opsxedlc"[static_cast<int>(piece.kind)] + ' ';
  return out;
}

TEST(Outline, PiecesAsTheReaderCutThem) {
  struct Case {
    const char* source;
    const char* pieces;
  } cases[] = {
      {"\tax=bx;\n", "1:1+2o 1:3+1p 1:4+2o 1:6+1p "},
      {"lbl: al='a'; \\ c\n", "1:0+4l 1:5+2o 1:7+1p 1:8+3s 1:11+1p 1:13+3c "},
      {"\tax=(bx+1)+[si];\n", "1:1+2o 1:3+1p 1:4+6x 1:10+1p 1:11+4e 1:15+1p "},
      {"!raw ; \\\n\tnop;\n", "1:0+8d 2:1+3o 2:4+1p "},
      // Column-one text without its ";" swallows the next line.
      {"db 1\n\tax=bx;\n\tnop;\n", "1:0+4d 2:0+6d 3:1+3o 3:4+1p "},
  };
  // A comment comes last on its line, as 1:13+3c does. In the "!raw" case the backslash yields no
  // comment piece: all 8 chars of the line are one column-one piece.
  for (const Case& c : cases) EXPECT_EQ(pieces_of(c.source), c.pieces) << c.source;
}

// Asking for the outline changes nothing else of the translation.
TEST(Outline, TranslationAsWithout) {
  // Covers the program that stops with error 7, a short source of two statements, and empty input.
  for (std::string_view source : {kProgram, std::string_view("\tax=[si+];\n\t<>;\n"), std::string_view("")}) {
    Outline outline;
    Translation with = outlined(source, outline);
    TranslateOptions options;
    // Set as in outlined, so that the outline is the only difference between the two runs.
    options.warnings = true;
    Translation without = translate(source, options);
    EXPECT_EQ(with.assembly, without.assembly);
    EXPECT_EQ(with.error, without.error);
    // Warnings are compared by number only, not by content.
    EXPECT_EQ(with.warnings.size(), without.warnings.size());
  }
}

}  // namespace
}  // namespace vask
