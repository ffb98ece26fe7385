#include "base/format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vask {
namespace {

TEST(AppendFormat, AppendsAtTheEnd) {
  Text text;
  text += 'x';
  append_format(text, "\t%s %c ?Top%04X:%ld%%\n", {"mov", ',', 10u, 42ul});
  EXPECT_EQ(text, "x\tmov , ?Top000A:42%\n");
  text.clear();
  append_format(text, "?End%04X", {0x12345u});
  EXPECT_EQ(text, "?End12345");  // numbers past four digits are shown in full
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
// size, then each value in turn past it (a text longer than 16 bytes, a text
// that is not padded, a label of five digits), from where the rest of the
// line is written the slow way. A format of no such kind has the writer for
// any format.
TEST(AppendFormat, EveryKindOfLine) {
  const Format formats[] = {"\tcld\n",
                            "\tpush %s\n",
                            "\tmov %s,%s\n",
                            "\timul %s,%s,%s\n",
                            "?Top%04X:\n",
                            "?Els%04X:\n?End%04X:\n",
                            "\tj%s ?Top%04X\n",
                            "\tj%s ?Els%04X\n?Top%04X:\n",
                            "\tj%s ?Top%04X\n\tjmp ?Els%04X\n?Top%04X:\n",
                            "\tj%s ?End%04X\n\tjmp %s\n?End%04X:\n"};
  static const char kSlot[48] = "word ptr [bx+si+1234h]";  // readable 16 bytes past any text
  const FormatValue usual_text = FormatValue::padded({kSlot, 2});
  const FormatValue long_text = FormatValue::padded({kSlot, 20});
  const std::string exact_text = "nz";
  for (const Format& format : formats) {
    EXPECT_NE(format.writer(), &write_any_line) << format.text();
    std::vector<FormatValue> values;
    std::vector<std::string> texts;
    std::vector<uint64_t> labels;
    for (std::size_t i = 0; i < format.conversions(); ++i) {
      bool text = format.begin()[i].conversion == 's';
      values.push_back(text ? usual_text : FormatValue(0x1Au + i));
      if (text)
        texts.emplace_back(kSlot, 2);
      else
        labels.push_back(0x1A + i);
    }
    Text line;
    append_format(line, format, values);
    EXPECT_EQ(line, expected_line(format.text(), texts, labels)) << format.text();
    for (std::size_t unusual = 0; unusual < values.size(); ++unusual) {
      bool text = format.begin()[unusual].conversion == 's';
      std::size_t at = 0;  // its place among the texts, or among the labels
      for (std::size_t i = 0; i < unusual; ++i) at += (format.begin()[i].conversion == 's') == text;
      for (int variant = 0; variant < (text ? 2 : 1); ++variant) {
        std::vector<FormatValue> changed = values;
        std::vector<std::string> changed_texts = texts;
        std::vector<uint64_t> changed_labels = labels;
        if (!text) {
          changed[unusual] = FormatValue(0x12345u);
          changed_labels[at] = 0x12345;
        } else if (variant == 0) {
          changed[unusual] = long_text;
          changed_texts[at] = std::string(kSlot, 20);
        } else {
          changed[unusual] = FormatValue(exact_text);
          changed_texts[at] = exact_text;
        }
        line.clear();
        append_format(line, format, changed);
        EXPECT_EQ(line, expected_line(format.text(), changed_texts, changed_labels))
            << format.text() << " " << unusual;
      }
    }
  }
  EXPECT_EQ(Format("\t%s %ld\n").writer(), &write_any_line);
  EXPECT_EQ(Format("?Top%08X:\n").writer(), &write_any_line);
  EXPECT_EQ(Format("\tdb 'a string of more than sixteen bytes: %s'\n").writer(), &write_any_line);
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

// write_line_from takes each value from its function where the line has it,
// and hands what it cannot write in line to its rest: from the piece of a
// long value on, or the whole line when the text has no room for it.
TEST(WriteLineFrom, HandsTheRestOverWhereItStops) {
  constexpr Format kLine = "\tmov %s,%s\n";
  constexpr std::size_t kKind = kLine.kind();
  static_assert(kLineKinds[kKind] == "ss");
  const std::string long_text(40, 'y');
  struct Case {
    std::string first;
    std::string second;
    std::size_t capacity;
    std::string written;        // in line, before the rest
    long rest_piece;            // the piece handed over; -1 none, -2 the whole line
  };
  const Case cases[] = {
      {"ax", "bx", 4096, "\tmov ax,bx\n", -1},
      {long_text, "bx", 4096, "\tmov ", 0},
      {"ax", long_text, 4096, "\tmov ax,", 1},
      {"ax", "bx", 8, "", -2},
  };
  for (const Case& c : cases) {
    Text text(c.capacity);
    // Padded texts, readable 16 bytes at a time past their ends.
    const std::string first = c.first + std::string(64, '\0');
    const std::string second = c.second + std::string(64, '\0');
    const FormatValue values[] = {FormatValue::padded({first.data(), c.first.size()}),
                                  FormatValue::padded({second.data(), c.second.size()})};
    long rest_piece = -1;
    write_line_from<kKind>(
        text, kLine, [&](std::size_t i) { return values[i]; },
        [&](char* out, std::size_t piece) {
          if (out == nullptr) return void(rest_piece = -2);
          rest_piece = static_cast<long>(piece);
          text.end_at(out);
        });
    EXPECT_EQ(rest_piece, c.rest_piece) << c.first << " " << c.second;
    EXPECT_EQ(text, c.written) << c.first << " " << c.second;
  }
}

}  // namespace
}  // namespace vask
