#include "document.h"

#include <gtest/gtest.h>

#include <string>

namespace vask::lsp {
namespace {

// Each edit gives the text the whole text would be, and the same lines as
// a document made afresh from it.
TEST(Document, EditsKeepTheLines) {
  struct Case {
    const char* text;
    Position start, end;
    const char* insert;
    const char* after;
  } cases[] = {
      {"ab\ncd\n", {0, 1}, {0, 1}, "x", "axb\ncd\n"},
      {"ab\ncd\n", {0, 2}, {1, 0}, "", "abcd\n"},              // a line end taken out
      {"ab\ncd\n", {1, 1}, {1, 1}, "1\n2\n", "ab\nc1\n2\nd\n"},  // lines put in
      {"ab\ncd\n", {2, 0}, {2, 0}, "\tnop;\n", "ab\ncd\n\tnop;\n"},  // after the last line end
      {"ab\ncd", {1, 9}, {1, 9}, ";", "ab\ncd;"},               // a column past the end is the end
      {"ab\r\ncd\n", {0, 2}, {0, 2}, "x", "abx\r\ncd\n"},      // the CR is not part of the line
  };
  for (const Case& c : cases) {
    Document document(c.text);
    ASSERT_TRUE(document.replace(c.start, c.end, c.insert)) << c.text;
    EXPECT_EQ(document.text(), c.after) << c.text;
    Document fresh(c.after);
    ASSERT_EQ(document.line_count(), fresh.line_count()) << c.text;
    for (std::size_t i = 0; i < fresh.line_count(); ++i) EXPECT_EQ(document.line(i), fresh.line(i)) << c.text;
  }
  Document document("ab\n");
  EXPECT_FALSE(document.replace({5, 0}, {5, 0}, "x"));  // past the text: nothing changes
  EXPECT_EQ(document.text(), "ab\n");
}

// The client counts UTF-16 units, the translator bytes.
TEST(Document, ColumnsInUtf16AndBytes) {
  Document document("\t\\ \xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80!\n");  // "\ été 😀!"
  struct Case {
    std::size_t character, byte;
  } cases[] = {{0, 0}, {3, 3}, {4, 5}, {6, 8}, {7, 9}, {9, 13}, {10, 14}};
  for (const Case& c : cases) {
    EXPECT_EQ(document.byte_column(0, c.character), c.byte) << c.character;
    EXPECT_EQ(document.character(0, c.byte), c.character) << c.byte;
  }
  EXPECT_FALSE(document.byte_column(3, 0).has_value());
}

}  // namespace
}  // namespace vask::lsp
