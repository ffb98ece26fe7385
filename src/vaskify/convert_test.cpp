/*
 * Runs convert over short programs held in memory and checks the counters, notes and errors that
 * come out, not the text of the notation. All tests go through one helper, which collects notes
 * only when a test asks for them.
 */
#include "vaskify/convert.h"

#include <gtest/gtest.h>

namespace vaskify {
namespace {

std::string converted(const std::vector<std::string>& lines, Stats& stats, std::vector<JumpNote>* notes = nullptr) {
  ConvertOptions options;
  if (notes != nullptr) options.on_note = [notes](const JumpNote& note) { notes->push_back(note); };
  return convert(lines, options, stats);
}

TEST(Convert, CountsWhatItWrites) {
  Stats stats;
  converted({"\tcmp ax,1", "\tjne skip", "\tinc bx", "skip:", "\tjz far_away", "\tdb 1"}, stats);
  // Of the six lines, cmp, jne, inc and jz are the 4 instructions. jne skip becomes the one block,
  // jz far_away stays a jump but still counts as a statement, and db is the plain line.
  EXPECT_EQ(stats.lines, 6u);
  EXPECT_EQ(stats.instructions, 4u);
  EXPECT_EQ(stats.statements, 4u);
  EXPECT_EQ(stats.conditional_jumps, 2u);
  EXPECT_EQ(stats.blocks, 1u);
  EXPECT_EQ(stats.plain, 1u);
}

TEST(Convert, TellsWhyAJumpStayedAJump) {
  Stats stats;
  std::vector<JumpNote> notes;
  converted({"\tjz out", "\tinc ax", "out:", "\tjmp out", "\tjc nowhere"}, stats, &notes);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].line, 1u);
  // out is written three times, in jz, in its definition and in jmp; less the definition, that
  // leaves 2 uses. The jmp itself gets no note.
  EXPECT_EQ(notes[0].message, "jump to out stays a jump: label out is used 2 times, also outside the block");
  EXPECT_EQ(notes[1].line, 5u);
  EXPECT_EQ(notes[1].message, "jump to nowhere stays a jump: label nowhere is not defined in the file");
}

TEST(Convert, ALineTooLongForVaskIsAnError) {
  Stats stats;
  try {
    converted({"\tnop", "\tdb '" + std::string(300, 'x') + "'"}, stats);
    FAIL() << "no error";
  } catch (const ConvertError& error) {
    EXPECT_EQ(error.line, 2u);
  }
}

TEST(Convert, BlocksInsideChunksOfALongFile) {
  // Far more lines than one chunk holds: every loop still becomes a block.
  std::vector<std::string> lines;
  // Six lines for each n make 18000, and the number in the names gives every loop a label of its
  // own, used once.
  for (int n = 0; n < 3000; ++n) {
    std::string id = std::to_string(n);
    for (const std::string& line : std::vector<std::string>{"f" + id + ":", "\tmov cx,4", "l" + id + ":", "\tshl ax,1", "\tloop l" + id, "\tret"})
      lines.push_back(line);
  }
  Stats stats;
  converted(lines, stats);
  EXPECT_EQ(stats.conditional_jumps, 3000u);
  EXPECT_EQ(stats.blocks, 3000u);
}

}  // namespace
}  // namespace vaskify
