/*
 * Checks derive_file_names against a table of arguments and their three expected names, printing
 * the argument when one differs.
 */
#include "driver/names.h"

#include <gtest/gtest.h>

namespace vask {
namespace {

// The rows differ mainly in their dots: "dir.d/prog" still gains ".V", since a directory's dot
// does not count, while "prog." gains nothing. Bytes outside ASCII stay as they are.
TEST(DeriveFileNames, UpperCasesTheFileNameOnly) {
  struct Case {
    const char* argument;
    const char* input;
    const char* output;
    const char* typed;
  } cases[] = {
      {"test", "TEST.V", "TEST.ASM", "test.V"},
      {"prog.src", "PROG.SRC", "PROG.ASM", "prog.src"},
      {"PROG.V.OLD", "PROG.V.OLD", "PROG.ASM", "PROG.V.OLD"},
      {"prog.", "PROG.", "PROG.ASM", "prog."},
      {"../prog", "../PROG.V", "../PROG.ASM", "../prog.V"},
      {"dir.d/prog", "dir.d/PROG.V", "dir.d/PROG.ASM", "dir.d/prog.V"},
      {"Src/x.y/Mixed.v", "Src/x.y/MIXED.V", "Src/x.y/MIXED.ASM", "Src/x.y/Mixed.v"},
      {"/abs/\xC3\xA4z.v", "/abs/\xC3\xA4Z.V", "/abs/\xC3\xA4Z.ASM", "/abs/\xC3\xA4z.v"},
  };
  for (const Case& c : cases) {
    FileNames names = derive_file_names(c.argument);
    EXPECT_EQ(names.input, c.input) << c.argument;
    EXPECT_EQ(names.output, c.output) << c.argument;
    EXPECT_EQ(names.typed, c.typed) << c.argument;
  }
  // A long name must come out whole, not cut to some fixed length.
  std::string long_name(1000, 'a');
  EXPECT_EQ(derive_file_names(long_name).output, std::string(1000, 'A') + ".ASM");
}

}  // namespace
}  // namespace vask
