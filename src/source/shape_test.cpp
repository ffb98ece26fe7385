#include "source/shape.h"

#include <gtest/gtest.h>

#include "testing/memory_source.h"
#include "testing/run_catching.h"

#include <string>
#include <vector>

namespace vask {
namespace {

// The shapes and operand tables of every statement of source.
struct ShapeRun {
  std::vector<std::string> shapes;
  std::vector<std::vector<std::string>> operands;
  int error = -1;
};

ShapeRun build_all(const std::string& source) {
  MemorySource memory(source);
  TokenReader& tokens = memory.tokens;
  Statement statement;
  ShapeRun run;
  run.error = run_catching([&] {
                if (!build_shape(tokens, statement)) return false;
                run.shapes.emplace_back(statement.shape.view());
                std::vector<std::string>& texts = run.operands.emplace_back();
                for (std::size_t i = 0; i < statement.operand_count; ++i)
                  texts.emplace_back(statement.operands[i].view());
                return true;
              }).number;
  return run;
}

using Texts = std::vector<std::string>;

TEST(BuildShape, ShapesAndOperands) {
  struct Case {
    const char* statement;
    const char* shape;
    Texts operands;
  } cases[] = {
      {"ax=[si+]+cx;", "A=A+A;", {"ax", "[si+]", "cx"}},
      {"mov ax,bx;", "A,A;", {"mov ax", "bx"}},
      {"es,di=[bx];", "A,A=A;", {"es", "di", "[bx]"}},
      {"=ax;", "=A;", {"ax"}},
      {"ax==0{", "A==A{", {"ax", "0"}},
      {"al&1?", "A&A?", {"al", "1"}},
      {"*-?", "*-?", {}},
      {"?==;", "?==;", {}},
      {"=??;", "=??;", {}},
      {"'+;", "'+;", {}},
      {"};", "};", {}},
      {"dx=(+);", "A=+;", {"dx"}},
      {"x=();", "A=A;", {"x", ""}},
      {"al='a';", "A=A;", {"al", "'a'"}},
      // Short identifiers and the tokens where they give way to the full identifier rules.
      {"a:b$_c=1;", "A=A;", {"a:b$_c", "1"}},
      {"$=_;", "$=_;", {}},
      {"ax\t=bx;", "A=A;", {"ax", "bx"}},
      {"ax = bx ;", "A=A;", {"ax", "bx"}},
      {"ax=tbl(1);", "A=A;", {"ax", "tbl(1)"}},
      {"ax(1)=bx;", "AA=A;", {"ax", "1", "bx"}},  // "(" ends a first token
      {"ax]=bx;", "A]=A;", {"ax", "bx"}},
      {"[bx]=[si][di];", "A=AA;", {"[bx]", "[si]", "[di]"}},
      {"ax=[a[b]]+[c];", "A=A+A;", {"ax", "[a[b]]", "[c]"}},
  };
  for (const Case& c : cases) {
    ShapeRun run = build_all(std::string("\t") + c.statement + "\n");
    ASSERT_EQ(run.shapes.size(), 1u) << c.statement;
    EXPECT_EQ(run.shapes[0], c.shape) << c.statement;
    EXPECT_EQ(run.operands[0], c.operands) << c.statement;
  }
}

// Identifiers that hold brackets: read on from where the short run stops,
// with spaces merged, brackets nested and parentheses closing them.
TEST(BuildShape, IdentifiersWithBrackets) {
  struct Case {
    const char* statement;
    const char* shape;
    Texts operands;
    uint32_t bracket_operands;
  } cases[] = {
      {"word ptr es:[bx]=cx;", "A=A;", {"word ptr es:[bx]", "cx"}, 0b01},
      {"ax=tbl[bx] [si]+1;", "A=A+A;", {"ax", "tbl[bx] [si]", "1"}, 0b010},
      {"ax=tbl[bx]\t;", "A=A;", {"ax", "tbl[bx]"}, 0b10},      // blanks before the next token
      {"ax=tbl[b x]?", "A=A?", {"ax", "tbl[b x]"}, 0b10},
      {"ax=tbl[bx]  [si];", "A=A;", {"ax", "tbl[bx] [si]"}, 0b10},  // spaces merged
      {"ax=tbl[b  x];", "A=A;", {"ax", "tbl[b x]"}, 0b10},
      {"ax=tbl[a[b]];", "A=A;", {"ax", "tbl[a[b]]"}, 0b10},       // nested
      {"ax=tbl[f(x)]-1;", "A=A-A;", {"ax", "tbl[f(x)]", "1"}, 0b010},
      {"ax=tbl[bx](1);", "A=A;", {"ax", "tbl[bx](1)"}, 0b10},
      {"x=y[a)b]c;", "A=A]A;", {"x", "y[a)b", "c"}, 0b010},      // ")" closes the bracket
      {"ax=tbl[bx]'[';", "A=AA;", {"ax", "tbl[bx]", "'['"}, 0b110},
  };
  for (const Case& c : cases) {
    MemorySource memory(std::string("\t") + c.statement + "\n");
    Statement statement;
    ASSERT_TRUE(build_shape(memory.tokens, statement)) << c.statement;
    EXPECT_EQ(statement.shape.view(), c.shape) << c.statement;
    Texts operands;
    for (std::size_t i = 0; i < statement.operand_count; ++i) operands.emplace_back(statement.operands[i].view());
    EXPECT_EQ(operands, c.operands) << c.statement;
    EXPECT_EQ(statement.bracket_operands, c.bracket_operands) << c.statement;
  }
  // The longest identifier, 30 bytes, with its bracket; one more is an error.
  EXPECT_EQ(build_all("\tax=t" + std::string(25, 'b') + "[si];\n").error, -1);
  EXPECT_EQ(build_all("\tax=t" + std::string(26, 'b') + "[si];\n").error, 3);
  EXPECT_EQ(build_all("\tax=tbl[si\n\t];\n").error, 10);
}

// Strings and expressions within their limits or past them, and running
// over lines.
TEST(BuildShape, StringAndExpressionLimits) {
  struct Case {
    std::string statement;
    int error;
    const char* shape;
  } cases[] = {
      {"al='" + std::string(99, 'x') + "';", -1, "A=A;"},
      {"al='" + std::string(100, 'x') + "';", 8, ""},
      {"ax=(" + std::string(100, 'x') + ");", -1, "A=A;"},
      {"ax=(" + std::string(101, 'x') + ");", 4, ""},
      {"ax=(" + std::string(98, 'x') + "());", -1, "A=A;"},  // nested
      {"al='ab\n\t';", 9, ""},
      {"ax=(a+\n\tb)+1;", -1, "A=A+A;"},  // joined
      {"ax=(+)+(1);", -1, "A=++A;"},
      {"\"*;", -1, "\"*;"},                // a quote first is punctuation
  };
  for (const Case& c : cases) {
    ShapeRun run = build_all("\t" + c.statement + "\n");
    EXPECT_EQ(run.error, c.error) << c.statement;
    if (c.error == -1) {
      EXPECT_EQ(run.shapes, Texts{c.shape}) << c.statement;
    }
  }
}

TEST(BuildShape, StatementEnds) {
  // "?" ends a statement only after an operand, "-" or "*"; "}" never does.
  EXPECT_EQ(build_all("\tax?;\n").shapes, (Texts{"A?", ";"}));
  EXPECT_EQ(build_all("\t=??;\n").shapes, (Texts{"=??;"}));
  EXPECT_EQ(build_all("\t}\n\tax=bx;\n").shapes, (Texts{"}A=A;"}));
  EXPECT_EQ(build_all("\tax=bx\n\t+cx;\n").shapes, (Texts{"A=A+A;"}));
  EXPECT_EQ(build_all("\tax=bx; cx=").shapes, (Texts{"A=A;"}));  // a cut-off statement is dropped
}

// The operands that hold a bracket, where auto-increments may stand, and
// whether the statement holds a brace; for every kind of token.
TEST(BuildShape, MarksBracketsAndBraces) {
  struct Case {
    const char* statement;
    uint32_t bracket_operands;
    bool is_block;
  } cases[] = {
      {"ax=bx+cx;", 0, false},
      {"ax=[si+]+cx;", 0b010, false},        // an address token
      {"ax=tbl[si],bx[di];", 0b110, false},  // identifiers with brackets
      {"[bx]=ax,[si];", 0b101, false},       // addresses
      {"x=y(a]b);", 0b10, false},            // a "]" closing a parenthesis
      {"x=(a[1]);", 0b10, false},            // an expression
      {"al='[';", 0b10, false},              // a string
      {"al=\"]\";", 0b10, false},
      {"ax==[bx]{", 0b10, true},
      {"}ax<>0{", 0, true},
      {"}.;", 0, true},
  };
  for (const Case& c : cases) {
    MemorySource memory(std::string("\t") + c.statement + "\n");
    Statement statement;
    ASSERT_TRUE(build_shape(memory.tokens, statement)) << c.statement;
    EXPECT_EQ(statement.bracket_operands, c.bracket_operands) << c.statement;
    EXPECT_EQ(statement.is_block, c.is_block) << c.statement;
  }
}

// The lead that selects the statement's family: "A" for an operand or any expression.
TEST(BuildShape, GivesTheLead) {
  struct Case {
    const char* source;
    char lead;
  } cases[] = {
      {"\tax=bx;", 'A'}, {"\t[bx]=ax;", 'A'}, {"\t(+);", 'A'}, {"\t();", 'A'},
      {"\t'+;", '\''},   {"\n\n  <>**=**;", '<'}, {"\t;", ';'}, {"\t}.;", '}'},
  };
  for (const Case& c : cases) {
    MemorySource memory(c.source);
    Statement statement;
    ASSERT_TRUE(build_shape(memory.tokens, statement)) << c.source;
    EXPECT_EQ(statement.lead, c.lead) << c.source;
  }
}

TEST(BuildShape, SizeLimits) {
  auto operands = [](int n) {
    std::string s = "\ta0";
    for (int i = 1; i < n; ++i) s += ",a" + std::to_string(i);
    return s + ";\n";
  };
  EXPECT_EQ(build_all(operands(30)).error, -1);  // 60 tokens with the ";"
  EXPECT_EQ(build_all(operands(31)).error, 3);
  EXPECT_EQ(build_all("\t" + std::string(59, '+') + ";\n").error, -1);
  EXPECT_EQ(build_all("\t" + std::string(60, '+') + ";\n").error, 3);
}

}  // namespace
}  // namespace vask
