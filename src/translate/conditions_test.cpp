#include "translate/conditions.h"

#include <gtest/gtest.h>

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
    std::string_view op = "x";
    EXPECT_EQ(find_condition_operator(shape, op), *c.op != '\0') << c.shape;
    EXPECT_EQ(shape, c.collapsed) << c.shape;
    EXPECT_EQ(op, c.op) << c.shape;
  }
}

// An else statement collapses its two operators in two calls.
TEST(FindConditionOperator, TwoCallsForAnElseStatement) {
  Shape shape;
  shape.assign("}<,>{");
  std::string_view first, second;
  EXPECT_TRUE(find_condition_operator(shape, first));
  EXPECT_EQ(shape, "}C,>{");
  EXPECT_TRUE(find_condition_operator(shape, second));
  EXPECT_EQ(shape, "}C,C{");
  EXPECT_EQ(first, "<");
  EXPECT_EQ(second, ">");
}

}  // namespace
}  // namespace vask
