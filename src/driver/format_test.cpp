#include "driver/format.h"

#include <gtest/gtest.h>

#include <cstdio>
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

// Texts of every length up to past the room of a value, padded (as an
// operand's slot is) and not, in a line of short runs and in one with a run
// longer than 16 bytes: each comes out whole and exactly.
TEST(AppendFormat, TextsOfEveryLength) {
  char slot[128];
  for (std::size_t i = 0; i < sizeof slot; ++i) slot[i] = static_cast<char>('a' + i % 26);
  for (std::size_t size = 0; size <= 40; ++size) {
    std::string text(slot, size);
    FormatValue padded = FormatValue::padded(std::string_view(slot, size));
    std::string expected = "\tmov " + text + "," + text + "\n";
    EXPECT_EQ(formatted("\tmov %s,%s\n", {padded, text}), expected) << size;
    EXPECT_EQ(formatted("\tmov %s,%s\n", {text, padded}), expected) << size;
    EXPECT_EQ(formatted("\trepne cmps [si],es:%s\n", {padded}),
              "\trepne cmps [si],es:" + text + "\n")
        << size;
  }
}

// Numbers of every count of digits, with and without a width, in a line of
// short runs and in one with a long run; a character or a decimal number
// in the middle of a line.
TEST(AppendFormat, NumbersAndCharacters) {
  const unsigned long long numbers[] = {0,     9,       0xA,        0xF,         0x10,      0xABC,
                                        0xFFFF, 0x12345, 0xFEDCBA98, 0x100000000, ~0ull >> 4, ~0ull};
  for (unsigned long long number : numbers) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "?Top%04llX:", number);
    EXPECT_EQ(formatted("%s%04X:", {"?Top", number}), expected);
    EXPECT_EQ(formatted("\tloopnz short ?Top%04X:", {number}),
              "\tloopnz short " + std::string(expected));
    std::snprintf(expected, sizeof expected, "%llX|%08llX|%016llX", number, number, number);
    EXPECT_EQ(formatted("%X|%08X|%016X", {number, number, number}), expected);
  }
  EXPECT_EQ(formatted("\t%s %c %s %ld %s\n", {"db", '\'', "x", 1234567l, "y"}),
            "\tdb ' x 1234567 y\n");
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
