#include "translate/translator.h"

#include <gtest/gtest.h>

#include <string>

#include "vask/translate.h"

namespace vask {
namespace {

// A raw instruction as long as a statement goes: thirty long operands, one
// a line, each copied 16 bytes at a time into room made once, then the
// post-increment.
TEST(RawInstruction, LongestStatement) {
  std::string source = "\t";
  std::string expected = "\t";
  for (int i = 0; i < 30; ++i) {
    std::string address = "[si+" + std::string(60 + i, static_cast<char>('a' + i % 26)) + "]";
    if (i == 29) address = "[di+]";
    source += (i == 0 ? "" : ",\n\t") + address;
    expected += (i == 0 ? " " : " , ") + (i == 29 ? std::string("[di]") : address);
  }
  Translation run = translate(source + ";\n");
  EXPECT_EQ(run.status, 0) << run.error;
  EXPECT_EQ(run.assembly, expected + "\n\tinc di\n");
}

// A statement that fails after it has appended lines writes none of them;
// the raw line read with its tokens, and all before it, stay.
TEST(FailingStatement, WritesNothingOfItself) {
  Translation run = translate("\t{\n!raw\n\t},?=={\n");
  EXPECT_EQ(run.status, 6);
  EXPECT_EQ(run.assembly, "?Top0001:\nraw\n");
}

}  // namespace
}  // namespace vask
