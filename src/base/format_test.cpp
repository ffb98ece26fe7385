#include "base/format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "testing/padded.h"

namespace vask {
namespace {

TEST(AppendFormat, AppendsAtTheEnd) {
  Text text;
  text.append('x');
  append_format(text, "\t%s %c ?Top%04X:%ld%%\n", {padded("mov"), ',', 10u, 42ul});
  EXPECT_EQ(text.view(), "x\tmov , ?Top000A:42%\n");
  text.clear();
  append_format(text, "?End%04X", {0x12345u});
  EXPECT_EQ(text.view(), "?End12345");  // numbers past four digits are shown in full
}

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
      {formatted("%s", {padded("ax")}), "ax"},
      {formatted("\tmov %s,%s\n", {padded("ax"), padded("[bx+si]")}), "\tmov ax,[bx+si]\n"},
      {formatted("%s%s%c", {padded("a"), padded(""), 'c'}), "ac"},
      {formatted("?Top%04X:\n", {0xABu}), "?Top00AB:\n"},
      {formatted("%X|%ld", {0u, 0ul}), "0|0"},
      {formatted("%016X", {~0ul}), "FFFFFFFFFFFFFFFF"},
      {formatted("%ld", {18446744073709551615ul}), "18446744073709551615"},
      // "%%" is one '%'; a '%' at the very end stays as it is.
      {formatted("%%s 100%", {padded("x")}), "%s 100%"},
      // A conversion past the last value writes nothing; the runs still come out.
      {formatted("\tj%s ?End%04X\n", {padded("z")}), "\tjz ?End\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

// The values may also come as a span, which need not fill every conversion.
TEST(AppendFormat, ValuesFromASpan) {
  FormatValue values[] = {padded("cx"), padded("dx"), padded("unused")};
  Text text;
  text.append('x');
  append_format(text, "\tadd %s,%s\n", std::span<const FormatValue>(values, 2));
  append_format(text, "\tinc %s\n\tinc %s\n", std::span<const FormatValue>(values, 1));
  EXPECT_EQ(text.view(), "x\tadd cx,dx\n\tinc cx\n\tinc \n");
}

// Texts of every length up to past the room of a value, in a line of
// short runs and in one with a run longer than 16 bytes: each comes out
// whole and exactly.
TEST(AppendFormat, TextsOfEveryLength) {
  std::string slot;
  for (std::size_t i = 0; i < 40; ++i) slot += static_cast<char>('a' + i % 26);
  for (std::size_t size = 0; size <= 40; ++size) {
    std::string text = slot.substr(0, size);
    EXPECT_EQ(formatted("\tmov %s,%s\n", {padded(text), padded(text)}), "\tmov " + text + "," + text + "\n")
        << size;
    EXPECT_EQ(formatted("\trepne cmps [si],es:%s\n", {padded(text)}), "\trepne cmps [si],es:" + text + "\n")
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
    EXPECT_EQ(formatted("%s%04X:", {padded("?Top"), number}), expected);
    EXPECT_EQ(formatted("\tloopnz short ?Top%04X:", {number}),
              "\tloopnz short " + std::string(expected));
    std::snprintf(expected, sizeof expected, "%llX|%08llX|%016llX", number, number, number);
    EXPECT_EQ(formatted("%X|%08X|%016X", {number, number, number}), expected);
  }
  EXPECT_EQ(formatted("\t%s %c %s %ld %s\n", {padded("db"), '\'', padded("x"), 1234567l, padded("y")}),
            "\tdb ' x 1234567 y\n");
}

// What a line of texts and four-digit labels says, written the slow way.
std::string expected_line(std::string_view format, const std::vector<std::string>& texts,
                          const std::vector<uint64_t>& labels) {
  std::string line;
  std::size_t text = 0;
  std::size_t label = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format.substr(i, 2) == "%s") {
      line += texts[text++];
      i += 1;
    } else if (format.substr(i, 4) == "%04X") {
      char digits[24];
      std::snprintf(digits, sizeof digits, "%04llX", static_cast<unsigned long long>(labels[label++]));
      line += digits;
      i += 3;
    } else {
      line += format[i];
    }
  }
  return line;
}

// Every kind of line with a writer of its own, its values all of the usual
// size, then each value in turn past it (a text longer than 16 bytes, a
// label of five digits), from where the rest of the line is written the
// slow way, and in a text with no room left, which the slow way grows. A
// format of no such kind has the writer for any format.
TEST(AppendFormat, EveryKindOfLine) {
  struct Line {
    const char* text;
    Format format;
  };
  const Line lines[] = {{"\tcld\n", "\tcld\n"},
                        {"\tpush %s\n", "\tpush %s\n"},
                        {"\tmov %s,%s\n", "\tmov %s,%s\n"},
                        {"\timul %s,%s,%s\n", "\timul %s,%s,%s\n"},
                        {"?Top%04X:\n", "?Top%04X:\n"},
                        {"?Els%04X:\n?End%04X:\n", "?Els%04X:\n?End%04X:\n"},
                        {"\tj%s ?Top%04X\n", "\tj%s ?Top%04X\n"},
                        {"\tj%s ?Els%04X\n?Top%04X:\n", "\tj%s ?Els%04X\n?Top%04X:\n"},
                        {"\tj%s ?Top%04X\n\tjmp ?Els%04X\n?Top%04X:\n", "\tj%s ?Top%04X\n\tjmp ?Els%04X\n?Top%04X:\n"},
                        {"\tj%s ?End%04X\n\tjmp %s\n?End%04X:\n", "\tj%s ?End%04X\n\tjmp %s\n?End%04X:\n"}};
  const std::string long_text = "word ptr [bx+si+1234h]";
  for (const Line& line : lines) {
    const Format& format = line.format;
    EXPECT_TRUE(format.has_kind_writer()) << line.text;
    std::vector<FormatValue> values;
    std::vector<std::string> texts;
    std::vector<uint64_t> labels;
    for (std::size_t i = 0; i < format.conversions(); ++i) {
      bool text = format.begin()[i].conversion == 's';
      values.push_back(text ? FormatValue(padded("nz")) : FormatValue(0x1Au + i));
      if (text)
        texts.emplace_back("nz");
      else
        labels.push_back(0x1A + i);
    }
    Text written;
    append_format(written, format, values);
    EXPECT_EQ(written.view(), expected_line(line.text, texts, labels)) << line.text;
    Text no_room(0);
    append_format(no_room, format, values);
    EXPECT_EQ(no_room.view(), expected_line(line.text, texts, labels)) << line.text;
    for (std::size_t unusual = 0; unusual < values.size(); ++unusual) {
      bool text = format.begin()[unusual].conversion == 's';
      std::size_t at = 0;  // its place among the texts, or among the labels
      for (std::size_t i = 0; i < unusual; ++i) at += (format.begin()[i].conversion == 's') == text;
      std::vector<FormatValue> changed = values;
      std::vector<std::string> changed_texts = texts;
      std::vector<uint64_t> changed_labels = labels;
      if (text) {
        changed[unusual] = padded(long_text);
        changed_texts[at] = long_text;
      } else {
        changed[unusual] = FormatValue(0x12345u);
        changed_labels[at] = 0x12345;
      }
      written.clear();
      append_format(written, format, changed);
      EXPECT_EQ(written.view(), expected_line(line.text, changed_texts, changed_labels)) << line.text << " " << unusual;
    }
  }
  EXPECT_FALSE(Format("\t%s %ld\n").has_kind_writer());
  EXPECT_FALSE(Format("?Top%08X:\n").has_kind_writer());
  EXPECT_FALSE(Format("\tdb 'a string of more than sixteen bytes: %s'\n").has_kind_writer());
}

// A Text grows when a statement's lines outrun its room, also in the middle
// of a format whose text values are longer than a number.
TEST(AppendFormat, TextGrowsPastItsRoom) {
  Text text(0);
  std::string expected;
  std::string long_value(100, 'x');
  for (int i = 0; i < 20; ++i) {
    append_format(text, "\tmov %s,%s ; %04X\n", {padded(long_value), padded("ax"), i});
    text.append(';');
    expected += "\tmov " + long_value + ",ax ; 00" + (i < 16 ? "0" : "1") + "0123456789ABCDEF"[i % 16] + "\n;";
  }
  EXPECT_EQ(text.view(), expected);
  text.clear();
  EXPECT_EQ(text.size(), 0u);
}

}  // namespace
}  // namespace vask
