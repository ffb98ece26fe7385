#include "translate/conditions.h"

#include <gtest/gtest.h>

#include <string>

namespace vask {
namespace {

// Every operator with its suffix as written and inverted.
TEST(ConditionSuffix, EveryOperator) {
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
    EXPECT_EQ(condition_suffix(c.op, false), c.suffix) << c.op;
    EXPECT_EQ(condition_suffix(c.op, true), c.inverted) << c.op;
  }
  for (const char* op : {"", "=", "<<<", "==;"}) EXPECT_EQ(condition_suffix(op, false), "") << op;
}

// The leftmost operator wins; at one position the longest one.
TEST(FindConditionOperator, CollapsesTheLeftmostOperator) {
  struct Case {
    const char* shape;
    const char* collapsed;
    const char* op;
  } cases[] = {
      {"<<=;", "C;", "<<="},     {"=>>A;", "CA;", "=>>"},   {"<>A;", "CA;", "<>"},
      {"<A;", "CA;", "<"},       {"A==A{", "ACA{", "=="},   {">A<<=;", "CA<<=;", ">"},
      {".+-A;", ".CA;", "+-"},   {"}-+.;", "}C.;", "-+"},   {"=A;", "=A;", ""},
      {"{", "{", ""},            {"};", "};", ""},          {"}-.;", "}-.;", ""},
  };
  for (const Case& c : cases) {
    Shape shape;
    shape.assign(c.shape);
    EXPECT_EQ(leftmost_condition(shape).text(), c.op) << c.shape;  // found, not collapsed
    Condition condition;
    EXPECT_EQ(find_condition_operator(shape, condition), *c.op != '\0') << c.shape;
    EXPECT_EQ(shape, c.collapsed) << c.shape;
    EXPECT_EQ(condition.text(), c.op) << c.shape;
  }
}

// An else statement collapses its two operators in two calls, or in one
// pass that does the same: the second operator is the leftmost of the rest,
// even where the first one's "C" cuts a longer operator short.
TEST(FindConditionOperator, TwoOperatorsAsTwoCalls) {
  Shape shape;
  shape.assign("}<,>{");
  Condition first, second;
  EXPECT_TRUE(find_condition_operator(shape, first));
  EXPECT_EQ(shape, "}C,>{");
  EXPECT_TRUE(find_condition_operator(shape, second));
  EXPECT_EQ(shape, "}C,C{");
  EXPECT_EQ(first.text(), "<");
  EXPECT_EQ(second.text(), ">");

  for (const char* text : {"}<,>{", "}<<=,=>>{", "<<<{", "}-+-.;", "=<<=>{", "}==,{", "},{",
                           "}.,.<>{", "<=>=<=", "{", ">", "}-.,?<>{", "&&||++--"}) {
    Shape twice;
    twice.assign(text);
    Condition first_twice, second_twice;
    find_condition_operator(twice, first_twice);
    find_condition_operator(twice, second_twice);
    Shape once;
    once.assign(text);
    Condition first_found, second_found;
    find_two_condition_operators(once, first_found, second_found);
    EXPECT_EQ(once.view(), twice.view()) << text;
    EXPECT_EQ(first_found.text(), first_twice.text()) << text;
    EXPECT_EQ(second_found.text(), second_twice.text()) << text;
  }
}

// A found condition gives the suffix of its operator, as written and inverted.
TEST(FindConditionOperator, ConditionGivesItsSuffix) {
  for (const char* op : {"+-", "<<", ">>=", "=>>", "==", "<>", "=<<", "||", "<", ">=", "=<", ">"}) {
    Shape shape;
    shape.assign(std::string(op) + "A;");
    Condition condition;
    ASSERT_TRUE(find_condition_operator(shape, condition)) << op;
    for (bool invert : {false, true}) {
      FormatValue suffix = condition.suffix(invert);
      EXPECT_EQ(std::string_view(suffix.text, suffix.size()), condition_suffix(op, invert)) << op;
    }
  }
}

}  // namespace
}  // namespace vask
