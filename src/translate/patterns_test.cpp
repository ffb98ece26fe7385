// Shapes held as words, and the index that finds a list's first key that fits.
#include "translate/patterns.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace vask {
namespace {

struct TestRow {
  std::string_view pattern;
  bool whole;
};

// Rows that share their first chars, some of them fitting the shapes of an earlier one.
constexpr TestRow kRows[] = {
    {"A=A*A", false}, {"A=A", false}, {"A=A;", true},  {"A;", true},
    {"A+;", true},    {"A++A", false}, {"A+A", false}, {"A++;", true},
};

// The rows under their keys, from the row numbered `from` on.
constexpr auto keyed_rows(std::size_t from) {
  std::array<KeyedValue<1, const TestRow*>, std::size(kRows)> list{};
  for (std::size_t i = from; i < std::size(kRows); ++i)
    list[i - from] = {kRows[i].whole ? whole_key(kRows[i].pattern) : beginning_key(kRows[i].pattern), &kRows[i]};
  return list;
}
constexpr auto kAllRows = keyed_rows(0);
constexpr auto kLaterRows = keyed_rows(1);

// Two buckets, shared by rows of every kind; and one with the first row left out.
constexpr PatternIndex<1, const TestRow*, std::size(kRows), 1> kCrowded{kAllRows, mask_of_first(3), nullptr};
constexpr PatternIndex<1, const TestRow*, std::size(kRows), 7> kWithoutFirst{
    std::span(kLaterRows.data(), std::size(kRows) - 1), mask_of_first(3), nullptr};

// The first row from `from` on that fits, by a plain search of the table.
const TestRow* first_fit(std::string_view shape, std::size_t from) {
  for (std::size_t i = from; i < std::size(kRows); ++i) {
    const TestRow& row = kRows[i];
    if (row.whole ? is_pattern(shape, row.pattern) : begins_with(shape, row.pattern)) return &row;
  }
  return nullptr;
}

TEST(PatternIndex, FindsTheFirstRowThatFits) {
  for (std::string_view text : {"A=A*A;", "A=A;", "A=A+A;", "A=;", "A;", "A+;", "A++A;", "A++;", "A+A;",
                                "A+-A;", "A+", "A", "+;", "A=A*"}) {
    Shape shape;
    shape.assign("A=A*A+A-A;");  // leaves chars behind the shorter shapes
    shape.assign(text);
    uint64_t word = shape_word(shape, 0);
    EXPECT_EQ(kCrowded.find({word}), first_fit(text, 0)) << text;
    EXPECT_EQ(kWithoutFirst.find({word}), first_fit(text, 1)) << text;
  }
}

// Keys of two words: a whole pattern fits only itself, whatever follows it
// in the buffer, up to the longest pattern a key of two words holds.
TEST(PatternKey, WholePatternsOfTwoWords) {
  for (std::string_view pattern : {"<;", "<>****=", "<>****=*", "<>****=**", "<>****-****?", "<>****=****=***"}) {
    PatternKey<2> key = whole_key<2>(pattern);
    for (std::string_view text : {"<;", "<>****=", "<>****=*", "<>****=**", "<>****-****?", "<>****=****=***",
                                  "<>****=****=****", "<>****-****?;"}) {
      Shape shape;
      shape.assign("<>****=****=****=****");
      shape.assign(text);
      EXPECT_EQ(key.fits(two_shape_words(shape)), text == pattern) << pattern << " " << text;
    }
  }
}

// The values of whole shapes, each found by its own word and none by another.
constexpr std::array<uint64_t, 5> kWholeWords = {pack_chars("A;"), pack_chars("A+;"), pack_chars("A=A;"),
                                                 pack_chars("A,A,A;"), pack_chars("A=A*A;")};
constexpr WholeShapes<std::size_t, 3> kWhole{kWholeWords, [](uint64_t word) { return std::size_t(word % 1000); }};

TEST(WholeShapes, FindsEachWordsValue) {
  for (uint64_t word : kWholeWords) {
    ASSERT_NE(kWhole.find(word), nullptr);
    EXPECT_EQ(*kWhole.find(word), word % 1000);
  }
  for (std::string_view other : {"A", "A=A", "A++;", "A,A;", "+;"}) EXPECT_EQ(kWhole.find(pack_chars(other)), nullptr);
}

TEST(ShapeWord, HoldsTheShapesCharsFromPositionOn) {
  Shape shape;
  shape.assign(std::string(kShapeMax, '='));
  std::string text = std::string(kShapeMax - 4, '+') + "A+;";  // shorter than the first
  shape.assign(text);
  for (std::size_t position = 0; position <= text.size(); ++position)
    EXPECT_EQ(shape_word(shape, position), pack_chars(std::string_view(text).substr(position, 8))) << position;
}

}  // namespace
}  // namespace vask
