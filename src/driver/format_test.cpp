#include "driver/format.h"

#include <gtest/gtest.h>

#include <string>

namespace vask {
namespace {

std::string formatted(const Format& format, std::initializer_list<FormatValue> values = {}) {
  Text text;
  append_format(text, format, values);
  return std::string(text.view());
}

// Formats are split into runs and conversions when they are made: the runs
// around, between and after conversions all come out, each once.
TEST(AppendFormat, RunsAndConversions) {
  struct Case {
    std::string text;
    const char* expected;
  } cases[] = {
      {formatted(""), ""},
      {formatted("\trep movsb\n"), "\trep movsb\n"},
      {formatted("%s", {"ax"}), "ax"},
      {formatted("\tmov %s,%s\n", {"ax", "[bx+si]"}), "\tmov ax,[bx+si]\n"},
      {formatted("%s%s%c", {"a", "", 'c'}), "ac"},
      {formatted("?Top%04X:\n", {0xABu}), "?Top00AB:\n"},
      {formatted("%X|%ld", {0u, 0ul}), "0|0"},
      {formatted("%016X", {~0ul}), "FFFFFFFFFFFFFFFF"},
      {formatted("%ld", {18446744073709551615ul}), "18446744073709551615"},
      // "%%" is one '%'; a '%' at the very end stays as it is.
      {formatted("%%s 100%", {"x"}), "%s 100%"},
      // A conversion past the last value writes nothing; the runs still come out.
      {formatted("\tj%s ?End%04X\n", {"z"}), "\tjz ?End\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

// The values may also come as a span, which need not fill every conversion.
TEST(AppendFormat, ValuesFromASpan) {
  FormatValue values[] = {"cx", "dx", "unused"};
  Text text;
  text += 'x';
  append_format(text, "\tadd %s,%s\n", std::span<const FormatValue>(values, 2));
  append_format(text, "\tinc %s\n\tinc %s\n", std::span<const FormatValue>(values, 1));
  EXPECT_EQ(text, "x\tadd cx,dx\n\tinc cx\n\tinc \n");
}

// A Text grows when a statement's lines outrun its room, also in the middle
// of a format whose text values are longer than a number.
TEST(AppendFormat, TextGrowsPastItsRoom) {
  Text text(0);
  std::string expected;
  std::string long_value(100, 'x');
  for (int i = 0; i < 20; ++i) {
    append_format(text, "\tmov %s,%s ; %04X\n", {long_value, "ax", i});
    text += ';';
    expected += "\tmov " + long_value + ",ax ; 00" + (i < 16 ? "0" : "1") + "0123456789ABCDEF"[i % 16] + "\n;";
  }
  EXPECT_EQ(text, expected);
  text.clear();
  EXPECT_TRUE(text.empty());
}

}  // namespace
}  // namespace vask
