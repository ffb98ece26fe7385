/*
 * Checks how signed bracket operands are stripped of their signs and turned into inc and dec
 * lines, over whole statements and on a single operand. The table test builds each statement's
 * shape from memory, runs the expansion and compares both texts, the return value and the operands
 * left behind. The last test calls the single-operand function directly, so the statement's
 * bracket marks play no part in it.
 */
#include "translate/auto_increment.h"

#include <gtest/gtest.h>

#include "testing/memory_source.h"

#include <string>
#include <vector>

namespace vask {
namespace {

using Texts = std::vector<std::string>;

// With steps in two operands the last operand goes first: [+di]=[+si] gives inc si, then inc di.
// Signs within one operand keep their written order, so [-+si] gives dec, then inc. A space
// between bracket and sign means no step, and in tbl[si+][di+] the second sign stays in the
// operand.
TEST(ExpandAutoIncrements, Forms) {
  struct Case {
    const char* statement;
    const char* main_text;
    const char* post_text;
    Texts operands;
  } cases[] = {
      {"ax=[si+]+cx;", "", "\tinc si\n", {"ax", "[si]", "cx"}},
      {"al=es:[+di];", "\tinc di\n", "", {"al", "es:[di]"}},
      {"[+di]=[+si];", "\tinc si\n\tinc di\n", "", {"[di]", "[si]"}},
      {"[di+]=[si+];", "", "\tinc si\n\tinc di\n", {"[di]", "[si]"}},
      {"ax=[++si];", "\tinc si\n\tinc si\n", "", {"ax", "[si]"}},
      {"ax=[si--];", "", "\tdec si\n\tdec si\n", {"ax", "[si]"}},
      {"ax=[+si+];", "\tinc si\n", "\tinc si\n", {"ax", "[si]"}},
      {"ax=[-+si];", "\tdec si\n\tinc si\n", "", {"ax", "[si]"}},
      {"ax=[bx+si+];", "", "\tinc si\n", {"ax", "[bx+si]"}},
      {"ax=[+bx+si];", "\tinc bx\n", "", {"ax", "[bx+si]"}},
      {"ax=[bx+2+];", "", "\tinc 2\n", {"ax", "[bx+2]"}},
      {"ax=[+my_var];", "\tinc my\n", "", {"ax", "[my_var]"}},
      {"ax=tbl[si+][di+];", "", "\tinc si\n", {"ax", "tbl[si][di+]"}},
      {"ax=[ -si ];", "", "", {"ax", "[ -si ]"}},
      {"ax=[+];", "\tinc \n", "", {"ax", "[]"}},
      {"al='[+a';", "\tinc a\n", "", {"al", "'[a'"}},
      {"ax=bx+cx;", "", "", {"ax", "bx", "cx"}},
      // Steps at and around the 16th char, and past it.
      {"ax=[bx+si+1234h+di+];", "", "\tinc di\n", {"ax", "[bx+si+1234h+di]"}},
      {"ax=[bx+si+1234h+d+];", "", "\tinc d\n", {"ax", "[bx+si+1234h+d]"}},
      {"ax=word ptr es:[+di];", "\tinc di\n", "", {"ax", "word ptr es:[di]"}},
      {"ax=word ptr es:[bx+si+1234h+di];", "", "", {"ax", "word ptr es:[bx+si+1234h+di]"}},
  };
  for (const Case& c : cases) {
    MemorySource memory(std::string("\t") + c.statement + "\n");
    Statement statement;
    // A failed assertion here leaves the whole test, so the cases after it do not run.
    ASSERT_TRUE(build_shape(memory.tokens, statement)) << c.statement;
    Text main_text, post_text;
    bool posted = expand_auto_increments(statement, main_text, post_text);
    EXPECT_EQ(main_text.view(), c.main_text) << c.statement;
    EXPECT_EQ(post_text.view(), c.post_text) << c.statement;
    EXPECT_EQ(posted, post_text.size() != 0) << c.statement;
    Texts operands;
    for (std::size_t i = 0; i < statement.operand_count; ++i) operands.emplace_back(statement.operands[i].view());
    EXPECT_EQ(operands, c.operands) << c.statement;
  }
}

// A slot holds what followed its text on the line: a sign and a bracket
// past the end are no step.
TEST(ExpandAutoIncrements, CharsPastTheTextAreNoStep) {
  // The closing bracket sits at index 4, just past the four chars assigned below.
  static const char kLine[32] = "[si+]";
  Operand operand;
  operand.assign(kLine, 4);
  Text main_text, post_text;
  EXPECT_FALSE(expand_operand_steps(operand, main_text, post_text));
  EXPECT_EQ(operand.view(), "[si+");
  EXPECT_EQ(main_text.size(), 0u);
  EXPECT_EQ(post_text.size(), 0u);
}

}  // namespace
}  // namespace vask
