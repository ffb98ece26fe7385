#include "translate/conditions.h"

#include <gtest/gtest.h>

#include <string>

namespace vask {
namespace {

// The leftmost operator of the shape, or none, as the rule says: at each
// position from the left, the first operator of the search order there.
std::size_t reference_operator(std::string_view shape, std::size_t& position) {
  for (position = 0; position < shape.size(); ++position)
    for (std::size_t i = 0; i < kConditionOperators.size(); ++i)
      if (shape.substr(position).starts_with(kConditionOperators[i])) return i + 1;
  return 0;
}

// The rule applied once: the leftmost operator collapsed to "C".
Condition collapse_once(std::string& shape) {
  std::size_t position = 0;
  std::size_t order = reference_operator(shape, position);
  if (order != 0) shape.replace(position, kConditionOperators[order - 1].size(), "C");
  return {static_cast<uint8_t>(order)};
}

// Every operator with its suffix as written and inverted.
TEST(Condition, EveryOperatorsSuffix) {
  struct Case {
    const char* op;
    const char* suffix;
    const char* inverted;
  } cases[] = {
      {"+-", "o", "no"},   {"-+", "no", "o"},   {"<<", "b", "ae"},   {">>=", "ae", "b"},
      {"=>>", "ae", "b"},  {"==", "z", "nz"},   {"<>", "nz", "z"},   {"<<=", "be", "a"},
      {"=<<", "be", "a"},  {">>", "a", "be"},   {"--", "s", "ns"},   {"++", "ns", "s"},
      {"&&", "pe", "po"},  {"||", "po", "pe"},  {"<", "l", "ge"},    {">=", "ge", "l"},
      {"=>", "ge", "l"},   {"<=", "le", "g"},   {"=<", "le", "g"},   {">", "g", "le"},
  };
  for (const Case& c : cases) {
    Shape shape;
    shape.assign(std::string(c.op) + "A;");
    Condition condition = leftmost_condition(shape);
    ASSERT_EQ(condition.text(), c.op);
    EXPECT_EQ(condition.suffix(false).view(), c.suffix) << c.op;
    EXPECT_EQ(condition.suffix(true).view(), c.inverted) << c.op;
  }
  EXPECT_EQ(Condition{}.suffix(false).view(), "");
}

// The leftmost operator wins; at one position the longest one. Both are
// collapsed in one pass as the rule applied twice collapses them, even where
// the first one's "C" cuts a longer operator short.
TEST(Condition, CollapsesTheLeftmostOperators) {
  for (const char* text : {"<<=;", "=>>A;", "<>A;", "<A;", "A==A{", ">A<<=;", ".+-A;", "}-+.;", "=A;", "{", "};",
                           "}-.;", "}<,>{", "}<<=,=>>{", "<<<{", "}-+-.;", "=<<=>{", "}==,{", "},{", "}.,.<>{",
                           "<=>=<=", ">", "}-.,?<>{", "&&||++--"}) {
    std::string twice = text;
    Condition first_expected = collapse_once(twice);
    Condition second_expected = collapse_once(twice);
    Shape shape;
    shape.assign(text);
    EXPECT_EQ(leftmost_condition(shape).text(), first_expected.text()) << text;  // found, not collapsed
    EXPECT_EQ(shape.view(), text);
    Condition first, second;
    find_two_condition_operators(shape, first, second);
    EXPECT_EQ(shape.view(), twice) << text;
    EXPECT_EQ(first.text(), first_expected.text()) << text;
    EXPECT_EQ(second.text(), second_expected.text()) << text;
  }
  std::string shape = "}<,>{";
  EXPECT_EQ(collapse_once(shape).text(), "<");
  EXPECT_EQ(collapse_once(shape).text(), ">");
  EXPECT_EQ(shape, "}C,C{");
}

}  // namespace
}  // namespace vask
