#include "source/column_one.h"

#include <gtest/gtest.h>

#include "vask/translate.h"

namespace vask {
namespace {

// Column-one text and labels reach the assembly file as they stand; the
// statements here are all empty or raw, so the output is theirs alone.
TEST(NextCodeLine, ColumnOneTextAndLabels) {
  struct Case {
    const char* source;
    const char* assembly;
  } cases[] = {
      {"start:\n", "start:\n"},
      {"start: nop;\n", "start:\n\t nop\n"},
      {"DATA SEGMENT;\n", "DATA SEGMENT\n"},
      {"DATA SEGMENT\n\tnop;\n", "DATA SEGMENT\tnop\n"},  // joined up to the ";"
      {"END", "END"},
      {"ASSUME cs:CODE;\n", "ASSUME cs:CODE\n"},
      {"@name: x;\n", "@name: x\n"},
      {":\n", ":\n"},
      {"name :x;\n", "name :x\n"},
      {";\n", "\n"},
      {"a:b:;\n", "a:\n\t b:\n"},  // the rest is code, never a second label
      {"x db 1\n!raw\n,2;\n", "x db 1raw\n,2\n"},
      {"\x1A", "\x1A"},
      {"1st:\n", "1st:\n"},
      {"Zz09_$:\n", "Zz09_$:\n"},
      {"abcdefghijklmnop:\n", "abcdefghijklmnop:\n"},  // names of 16 characters and more
      {"abcdefghijklmnopq_$Z9: nop;\n", "abcdefghijklmnopq_$Z9:\n\t nop\n"},
      {"a[b`c{d@e/f: x;\n", "a[b`c{d@e/f: x\n"},  // the bytes beside letters and digits
      {"  \n\\c\nlbl: ; \n", "lbl:\n"},
  };
  for (const Case& c : cases) {
    Translation run = translate(c.source);
    EXPECT_EQ(run.error, "") << c.source;
    EXPECT_EQ(run.assembly, c.assembly) << c.source;
  }
}

// A ";" inside quotes ends column-one text too; the rest is read as code.
TEST(NextCodeLine, QuotesDoNotProtectTheSemicolon) {
  Translation run = translate("msg db 'a;b';\n");
  EXPECT_EQ(run.assembly, "msg db 'a\n");
  EXPECT_EQ(run.error, "\nerror 09: String or address spans lines at or near line 1\n\n");
}

}  // namespace
}  // namespace vask
