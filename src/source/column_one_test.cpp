#include "source/column_one.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/shape.h"
#include "testing/memory_source.h"
#include "testing/run_catching.h"

namespace vask {
namespace {

// Reads every statement of source: the column-one text and labels passed to
// the assembly file on the way, the statements' shapes, and the error.
struct ColumnOneRun {
  std::string assembly;
  std::vector<std::string> shapes;
  std::string error;
};

ColumnOneRun read_all(const std::string& source) {
  MemorySource memory(source);
  Statement statement;
  ColumnOneRun run;
  run.error = run_catching([&] {
                if (!build_shape(memory.tokens, statement)) return false;
                run.shapes.emplace_back(statement.shape.view());
                return true;
              }).message;
  run.assembly = memory.assembly();
  return run;
}

using Shapes = std::vector<std::string>;

// Column-one text and labels reach the assembly file as they stand; the
// rest of their line is code.
TEST(NextCodeLine, ColumnOneTextAndLabels) {
  struct Case {
    const char* source;
    const char* assembly;
    Shapes shapes;
  } cases[] = {
      {"start:\n", "start:\n", {}},
      {"start: nop;\n", "start:\n", {"A;"}},
      {"DATA SEGMENT;\n", "DATA SEGMENT\n", {}},
      {"DATA SEGMENT\n\tnop;\n", "DATA SEGMENT\tnop\n", {}},  // joined up to the ";"
      {"END", "END", {}},
      {"ASSUME cs:CODE;\n", "ASSUME cs:CODE\n", {}},
      {"@name: x;\n", "@name: x\n", {}},
      {":\n", ":\n", {}},
      {"name :x;\n", "name :x\n", {}},
      {";\n", "\n", {}},
      {"a:b:;\n", "a:\n", {"A;"}},  // the rest is code, never a second label
      {"x db 1\n!raw\n,2;\n", "x db 1raw\n,2\n", {}},
      {"\x1A", "\x1A", {}},
      {"1st:\n", "1st:\n", {}},
      {"Zz09_$:\n", "Zz09_$:\n", {}},
      {"abcdefghijklmnop:\n", "abcdefghijklmnop:\n", {}},  // names of 16 characters and more
      {"abcdefghijklmnopq_$Z9: nop;\n", "abcdefghijklmnopq_$Z9:\n", {"A;"}},
      {"a[b`c{d@e/f: x;\n", "a[b`c{d@e/f: x\n", {}},  // the bytes beside letters and digits
      {"  \n\\c\nlbl: ; \n", "lbl:\n", {";"}},
  };
  for (const Case& c : cases) {
    ColumnOneRun run = read_all(c.source);
    EXPECT_EQ(run.error, "") << c.source;
    EXPECT_EQ(run.assembly, c.assembly) << c.source;
    EXPECT_EQ(run.shapes, c.shapes) << c.source;
  }
}

// A ";" inside quotes ends column-one text too; the rest is read as code.
TEST(NextCodeLine, QuotesDoNotProtectTheSemicolon) {
  ColumnOneRun run = read_all("msg db 'a;b';\n");
  EXPECT_EQ(run.assembly, "msg db 'a\n");
  EXPECT_EQ(run.error, "String or address spans lines at or near line 1");
}

}  // namespace
}  // namespace vask
