/*
 * Runs block statements through the whole translator and compares the assembly, the status and the
 * error text. Sources are built one statement to a line, so labels and error lines can be worked
 * out by counting. Beyond the single forms, the tests cover the depth limit of the block stack,
 * the reuse of an else level, and label numbers that outgrow four hexadecimal digits.
 */
#include "translate/blocks.h"

#include <gtest/gtest.h>

#include <string>

#include "vask/translate.h"

namespace vask {
namespace {

// Each statement on a code line of its own.
std::string code(std::initializer_list<const char*> statements) {
  std::string source;
  // One statement per line makes the line number in an error equal to the statement's place in the
  // list, counted from 1.
  for (const char* statement : statements) source += std::string("\t") + statement + "\n";
  return source;
}

std::string repeated(const char* statement, int times) {
  std::string source;
  for (int i = 0; i < times; ++i) source += std::string("\t") + statement + "\n";
  return source;
}

// Each opening or else part takes the next label number, but the jump out of a finished part goes
// to the End label of the construct's opening level. That is why the chain of four else statements
// jumps to ?End0001 each time while its Els numbers climb. In the last case the inner block sits
// in an else part: stepping out from level 2 lands on the else level 1, which is skipped for the
// opening level 0, so the target is ?End0001 and not ?End0002.
TEST(BlockStatements, Forms) {
  struct Case {
    std::string source;
    const char* assembly;
  } cases[] = {
      {code({"{", "};"}), "?Top0001:\n?Els0001:\n?End0001:\n"},
      {code({">>{", "};"}), "\tjbe ?Els0001\n?Top0001:\n?Els0001:\n?End0001:\n"},
      {code({".<<={", "};"}),
       "\tjbe ?Top0001\n\tjmp ?Els0001\n?Top0001:\n?Els0001:\n?End0001:\n"},
      {code({"{", "}<>;"}), "?Top0001:\n\tjnz ?Top0001\n?Els0001:\n?End0001:\n"},
      {code({"{", "}.;"}), "?Top0001:\n\tjmp ?Top0001\n?Els0001:\n?End0001:\n"},
      {code({"{", "}?==;"}), "?Top0001:\n\tjcxz ?Top0001\n?Els0001:\n?End0001:\n"},
      {code({"{", "}-.;"}), "?Top0001:\n\tloop ?Top0001\n?Els0001:\n?End0001:\n"},
      {code({"{", "}-==;"}), "?Top0001:\n\tloopz ?Top0001\n?Els0001:\n?End0001:\n"},
      {code({"{", "}-<>;"}), "?Top0001:\n\tloopnz ?Top0001\n?Els0001:\n?End0001:\n"},
      // The closing part takes the first operator, the opening part the second.
      {code({"{", "}<,>{", "};"}),
       "?Top0001:\n\tjl ?Top0001\n\tjmp short ?End0001\n?Els0001:\n"
       "\tjle ?Els0002\n?Top0002:\n?Els0002:\n?End0001:\n"},
      // Without one in the closing part, the first operator is the opening part's.
      {code({"{", "},?<>{", "};"}),
       "?Top0001:\n\tjmp short ?End0001\n?Els0001:\n\tjcxz ?Els0002\n?Top0002:\n"
       "?Els0002:\n?End0001:\n"},
      {code({"{", "}-.,..=={", "};"}),
       "?Top0001:\n\tloop ?Top0001\n\tjmp ?End0001\n?Els0001:\n"
       "\tjz ?Top0002\n\tjmp ?Els0002\n?Top0002:\n?Els0002:\n?End0001:\n"},
      {code({"{", "}?==,{", "}-==,{", "}-<>,{", "}.,{", "};"}),
       "?Top0001:\n"
       "\tjcxz ?Top0001\n\tjmp short ?End0001\n?Els0001:\n?Top0002:\n"
       "\tloopz ?Top0002\n\tjmp short ?End0001\n?Els0002:\n?Top0003:\n"
       "\tloopnz ?Top0003\n\tjmp short ?End0001\n?Els0003:\n?Top0004:\n"
       "\tjmp ?Top0004\n\tjmp short ?End0001\n?Els0004:\n?Top0005:\n"
       "?Els0005:\n?End0001:\n"},
      // Leaving to the enclosing construct, from its block and from its else part.
      {code({"{", "{", ".};", "{", "..},{", "};", "};"}),
       "?Top0001:\n?Top0002:\n\tjmp short ?End0001\n?Els0002:\n?End0002:\n"
       "?Top0003:\n\tjmp ?End0001\n\tjmp short ?End0003\n?Els0003:\n?Top0004:\n"
       "?Els0004:\n?End0003:\n?Els0001:\n?End0001:\n"},
      {code({"{", "},{", "{", ".};", "};"}),
       "?Top0001:\n\tjmp short ?End0001\n?Els0001:\n?Top0002:\n?Top0003:\n"
       "\tjmp short ?End0001\n?Els0003:\n?End0003:\n?Els0002:\n?End0001:\n"},
  };
  for (const Case& c : cases) {
    Translation run = translate(c.source);
    EXPECT_EQ(run.status, 0) << c.source << run.error;
    EXPECT_EQ(run.assembly, c.assembly) << c.source;
  }
}

// Status 6 is a form that does not fit, status 7 a construct to leave for that is not there. With
// nothing open, ".};" gives 6 because a closing statement checks the depth first, while ".},{"
// gives 7 because an else statement tells the leaving forms apart. With one block open, ".};"
// passes the depth check and fails with 7 on stepping outwards.
TEST(BlockStatements, Errors) {
  struct Case {
    std::string source;
    int status;
    int line;
  } cases[] = {
      {code({"};"}), 6, 1},
      {code({"}<>;"}), 6, 1},
      {code({".};"}), 6, 1},
      {code({"},{"}), 6, 1},
      {code({".},{"}), 7, 1},
      {code({"..},{"}), 7, 1},
      {code({"{", ".};"}), 7, 2},
      {code({"{", "..};"}), 7, 2},
      {code({"{", "},{", ".},{"}), 7, 3},
      {code({"{", "},;"}), 6, 2},  // an else statement needs its "{"
      {code({"ax<bx{"}), 6, 1},
      {code({"?=={"}), 6, 1},
      {code({"..<<={"}), 6, 1},  // only a long conditional jump may carry more dots
      {code({"{", "}?<>;"}), 6, 2},
      {code({"{", "}-<;"}), 6, 2},
      {code({"{", "}<{"}), 6, 2},
      {code({"{", "}+,{"}), 6, 2},
      {code({"{", "},?=={"}), 6, 2},
      {code({"{", "},=={", "},<>,{"}), 6, 3},
      {code({"{", "}.-.-;"}), 6, 2},  // longer than every form
      {code({"{", ",{"}), 6, 2},      // an empty closing part
  };
  for (const Case& c : cases) {
    Translation run = translate(c.source);
    EXPECT_EQ(run.status, c.status) << c.source;
    std::string words = c.status == 6 ? "block syntax error" : "block does not exist";
    // The literal zero before the status pads it to two digits, which holds for the one-digit
    // statuses of this table.
    EXPECT_EQ(run.error, "\nerror 0" + std::to_string(c.status) + ": " + words +
                             " at or near line " + std::to_string(c.line) + "\n\n")
        << c.source;
  }
}

TEST(BlockStatements, ThirtyLevels) {
  // The thirtieth block has label 30, written 001E. It has no else part, so its Els and End labels
  // carry the same number.
  Translation thirty = translate(repeated("{", 30) + repeated("};", 30));
  EXPECT_EQ(thirty.status, 0) << thirty.error;
  EXPECT_NE(thirty.assembly.find("?Top001E:\n?Els001E:\n?End001E:\n"), std::string::npos);
  EXPECT_TRUE(thirty.assembly.ends_with("?Els0001:\n?End0001:\n"));

  // The thirty-first push finds the depth index at 29 and fails before any level is written.
  Translation opening = translate(repeated("{", 31));
  EXPECT_EQ(opening.status, 5);
  EXPECT_EQ(opening.error, "\nerror 05: nesting too deep at or near line 31\n\n");

  // The else level would be the thirty-first.
  Translation branch = translate(repeated("{", 30) + repeated("},{", 1));
  EXPECT_EQ(branch.status, 5);
  EXPECT_EQ(branch.error, "\nerror 05: nesting too deep at or near line 31\n\n");

  // A second else statement reuses the else level: the depth stays at thirty.
  Translation reused =
      translate(repeated("{", 29) + repeated("},{", 3) + repeated("};", 29) + "\t{\n");
  EXPECT_EQ(reused.error, "\nerror 06: block not closed at or near line 62\n\n");
  EXPECT_NE(reused.assembly.find("?Els0020:\n?End001D:\n"), std::string::npos);
  EXPECT_TRUE(reused.assembly.ends_with("?End0001:\n?Top0021:\n"));
}

TEST(BlockStatements, LabelsAreHexadecimal) {
  Translation run = translate(repeated("{", 10) + repeated("};", 10));
  EXPECT_NE(run.assembly.find("?Top0009:\n?Top000A:\n?Els000A:\n?End000A:\n"),
            std::string::npos);
}

// Past 0xFFFF the numbers keep growing; "%04X" just shows more digits, in
// every kind of form line.
TEST(BlockStatements, LabelNumbersNeverWrap) {
  // The opening and 0xFFFD else statements use up labels 1 to 0xFFFE, all on two stack levels. The
  // else part of "}<,.>{" then takes FFFF, and the next construct starts at 10000.
  Translation run = translate(repeated("{", 1) + repeated("},{", 0xFFFD) +
                                   code({"}<,.>{", "}-==;", ".<<={", "}?==,{", "};"}));
  ASSERT_EQ(run.status, 0) << run.error;
  // Only the tail is compared, and on failure only its last 300 chars are printed, since the full
  // output runs to well over a hundred thousand lines.
  EXPECT_TRUE(run.assembly.ends_with(
      "?TopFFFE:\n\tjl ?TopFFFE\n\tjmp ?End0001\n?ElsFFFE:\n"
      "\tjle ?ElsFFFF\n?TopFFFF:\n\tloopz ?TopFFFF\n?ElsFFFF:\n?End0001:\n"
      "\tjbe ?Top10000\n\tjmp ?Els10000\n?Top10000:\n"
      "\tjcxz ?Top10000\n\tjmp short ?End10000\n?Els10000:\n?Top10001:\n"
      "?Els10001:\n?End10000:\n"))
      << run.assembly.substr(run.assembly.size() - 300);
}

}  // namespace
}  // namespace vask
