// Shapes held as words, and the index that finds a table's first row that fits.
#include "translate/patterns.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace vask {
namespace {

struct TestRow {
  PatternKey key;
  std::string_view pattern;
  bool whole;
};

constexpr TestRow make_row(std::string_view pattern, bool whole) {
  return {whole ? whole_key(pattern) : beginning_key(pattern), pattern, whole};
}

// Rows that share their first chars, some of them fitting the shapes of an earlier one.
constexpr TestRow kRows[] = {
    make_row("A=A*A", false), make_row("A=A", false), make_row("A=A;", true),  make_row("A;", true),
    make_row("A+;", true),    make_row("A++A", false), make_row("A+A", false), make_row("A++;", true),
};

// Two buckets, shared by rows of every kind; and one with the first row left out.
constexpr RowIndex<TestRow, std::size(kRows), 1> kCrowded{kRows, mask_of_first(3)};
constexpr RowIndex<TestRow, std::size(kRows), 7> kWithoutFirst{kRows, mask_of_first(3), 1};

// The first row from `from` on that fits, by a plain search of the table.
const TestRow* first_fit(std::string_view shape, std::size_t from) {
  for (std::size_t i = from; i < std::size(kRows); ++i) {
    const TestRow& row = kRows[i];
    if (row.whole ? is_pattern(shape, row.pattern) : begins_with(shape, row.pattern)) return &row;
  }
  return nullptr;
}

TEST(RowIndex, FindsTheFirstRowThatFits) {
  for (std::string_view text : {"A=A*A;", "A=A;", "A=A+A;", "A=;", "A;", "A+;", "A++A;", "A++;", "A+A;",
                                "A+-A;", "A+", "A", "+;", "A=A*"}) {
    Shape shape;
    shape.assign("A=A*A+A-A;");  // leaves chars behind the shorter shapes
    shape.assign(text);
    uint64_t word = shape_word(shape, 0);
    EXPECT_EQ(kCrowded.find(word), first_fit(text, 0)) << text;
    EXPECT_EQ(kWithoutFirst.find(word), first_fit(text, 1)) << text;
  }
}

// The search of kCrowded, which here does more for shapes led by "A=A*".
constexpr const TestRow* search_crowded(uint64_t word) {
  return beginning_key("A=A*").fits(word) ? nullptr : kCrowded.find(word);
}
constexpr std::array<std::span<const TestRow>, 1> kTables = {std::span<const TestRow>(kRows)};
constexpr WholeShapes<TestRow, 4> kWhole{kTables, search_crowded};

TEST(WholeShapes, FindsAShapeWholeOnlyWhereTheSearchTakesThatRow) {
  struct Case {
    const char* shape;
    const char* pattern;  // of the row found whole, or null
  };
  constexpr Case kCases[] = {
      {"A;", "A;"}, {"A+;", "A+;"}, {"A++;", "A++;"}, {"A=A", "A=A"}, {"A++A", "A++A"},
      {"A=A;", nullptr},    // the earlier row "A=A" fits it
      {"A=A*A;", nullptr},  // the search does more
      {"A=A+A;", nullptr}, {"A+A;", nullptr}, {"A", nullptr}, {"+;", nullptr},
  };
  for (const Case& c : kCases) {
    Shape shape;
    shape.assign("A=A*A+A-A;");  // leaves chars behind the shorter shapes
    shape.assign(c.shape);
    const TestRow* row = kWhole.find(shape_word(shape, 0));
    if (c.pattern == nullptr) {
      EXPECT_EQ(row, nullptr) << c.shape;
    } else {
      ASSERT_NE(row, nullptr) << c.shape;
      EXPECT_EQ(row->pattern, c.pattern) << c.shape;
    }
  }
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
