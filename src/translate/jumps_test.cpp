#include "translate/jumps.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/memory_source.h"
#include "testing/run_catching.h"
#include "translate/families.h"
#include "translate/translator.h"

namespace vask {
namespace {

// A translator that has read the block statements of `blocks` and is handed
// one jump statement through the operator-first rows, which hand it to the jumps.
class JumpRun {
 public:
  explicit JumpRun(std::string blocks)
      : source_(std::move(blocks)), translator_(source_.tokens) {
    while (translator_.translate_statement()) {
    }
  }

  Translator& translator() { return translator_; }

  // The lines of the jump, or "error N" when it fails.
  std::string jump(const std::string& text) {
    Translator& t = translator_;
    t.statement = read_statement(text);
    source_.output.open_statement();
    std::size_t start = t.main_text.size();
    Caught caught = run_catching([&] {
      translate_operator_first(t);
      return false;
    });
    if (caught.number >= 0) return "error " + std::to_string(caught.number);
    return std::string(t.main_text.view().substr(start));
  }

 private:
  static Statement read_statement(const std::string& text) {
    MemorySource line("\t" + text + "\n");
    Statement statement;
    build_shape(line.tokens, statement);
    return statement;
  }

  MemorySource source_;
  Translator translator_;
};

// Every operator with its suffix: as written in the plain form, inverted in the long one.
TEST(ConditionalJumps, EveryOperator) {
  struct Case {
    const char* op;
    const char* suffix;
    const char* inverted;
  } cases[] = {
      {"+-", "o", "no"},   {"-+", "no", "o"},   {"<<", "b", "ae"},  {">>=", "ae", "b"},
      {"=>>", "ae", "b"},  {"==", "z", "nz"},   {"<>", "nz", "z"},  {"<<=", "be", "a"},
      {"=<<", "be", "a"},  {">>", "a", "be"},   {"--", "s", "ns"},  {"++", "ns", "s"},
      {"&&", "pe", "po"},  {"||", "po", "pe"},  {"<", "l", "ge"},   {">=", "ge", "l"},
      {"=>", "ge", "l"},   {"<=", "le", "g"},   {"=<", "le", "g"},  {">", "g", "le"},
  };
  for (const Case& c : cases) {
    JumpRun run("\t{\n");
    std::string op = c.op;
    EXPECT_EQ(run.jump(op + "lbl;"), std::string("\tj") + c.suffix + " lbl\n") << op;
    EXPECT_EQ(run.jump(op + ";"), std::string("\tj") + c.suffix + " ?End0001\n") << op;
    EXPECT_EQ(run.jump("." + op + "lbl;"),
              std::string("\tj") + c.inverted + " ?End0002\n\tjmp lbl\n?End0002:\n")
        << op;
    EXPECT_EQ(run.jump("." + op + ";"),
              std::string("\tj") + c.inverted + " ?End0003\n\tjmp ?End0001\n?End0003:\n")
        << op;
  }
}

TEST(Jumps, Targets) {
  struct Case {
    const char* blocks;
    const char* jump;
    const char* lines;
  } cases[] = {
      {"", "<lbl;", "\tjl lbl\n"},
      {"", "<10;", "\tjl 10\n"},  // two digits make a label name
      {"", ".>=label_of_twenty_four_ch;",
       "\tjl ?End0001\n\tjmp label_of_twenty_four_ch\n?End0001:\n"},
      {"", "..<lbl;", "\tjge ?End0001\n\tjmp lbl\n?End0001:\n"},
      {"\t{\n", "<0;", "\tjl ?End0001\n"},
      {"\t{\n\t{\n", ".==1;", "\tjnz ?End0003\n\tjmp ?End0001\n?End0003:\n"},
      {"\t{\n\t{\n", "<1;", "\tjl ?End0001\n"},
      // In a block inside an else part the else level is skipped.
      {"\t{\n\t{\n\t},{\n\t{\n", "<0;", "\tjl ?End0004\n"},
      {"\t{\n\t{\n\t},{\n\t{\n", "<1;", "\tjl ?End0002\n"},
      {"\t{\n\t{\n\t},{\n\t{\n", "<2;", "\tjl ?End0001\n"},
      {"\t{\n\t},{\n", "==;", "\tjz ?End0001\n"},
      {"", ".lbl;", "\tjmp short lbl\n"},
      {"", "..lbl;", "\tjmp lbl\n"},
      {"\t{\n", ".;", "\tjmp short ?End0001\n"},
      {"\t{\n", ".0;", "\tjmp short ?End0001\n"},
      {"\t{\n", "..;", "\tjmp ?End0001\n"},
      {"\t{\n\t{\n", "..1;", "\tjmp ?End0001\n"},
      {"\t{\n\t},{\n", "?==;", "\tjcxz ?End0001\n"},
      {"\t{\n\t},{\n\t{\n", "?==;", "\tjcxz ?End0003\n"},
  };
  for (const Case& c : cases) {
    JumpRun run(c.blocks);
    EXPECT_EQ(run.jump(c.jump), c.lines) << c.blocks << c.jump;
  }
}

TEST(Jumps, Errors) {
  struct Case {
    const char* blocks;
    const char* jump;
    const char* result;
  } cases[] = {
      {"", "==;", "error 7"},
      {"", ".==;", "error 7"},
      {"", ".;", "error 7"},
      {"", "..;", "error 7"},
      {"", "?==;", "error 7"},
      {"", "<0;", "error 7"},
      {"\t{\n", "<1;", "error 7"},
      {"\t{\n", ".1;", "error 7"},
      {"\t{\n\t},{\n\t{\n", "<2;", "error 7"},
      {"", ".+;", "error 7"},  // no block: the missing block is found first
      {"\t{\n", ".+;", "error 2"},
      {"", ".+lbl;", "error 2"},
      {"", ".-.lbl;", "error 2"},
      {"", ".+1;", "error 2"},  // no operator: the digit is never looked at
  };
  for (const Case& c : cases) {
    JumpRun run(c.blocks);
    EXPECT_EQ(run.jump(c.jump), c.result) << c.blocks << c.jump;
  }
}

// A long conditional jump takes a label number of its own, so later blocks shift by one.
TEST(Jumps, SkipLabelsShareTheCounter) {
  JumpRun run("\t{\n");
  EXPECT_EQ(run.jump(".<x;"), "\tjge ?End0002\n\tjmp x\n?End0002:\n");
  EXPECT_EQ(run.translator().blocks.label_counter, 3u);
}

// Past 0xFFFF the numbers keep growing; "%04X" just shows more digits.
TEST(Jumps, LabelNumbersNeverWrap) {
  JumpRun run("");
  run.translator().blocks.label_counter = 0xFFFF;
  EXPECT_EQ(run.jump(".<x;"), "\tjge ?EndFFFF\n\tjmp x\n?EndFFFF:\n");
  EXPECT_EQ(run.jump(".<x;"), "\tjge ?End10000\n\tjmp x\n?End10000:\n");
}

}  // namespace
}  // namespace vask
