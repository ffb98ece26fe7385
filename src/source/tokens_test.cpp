#include "source/tokens.h"

#include <gtest/gtest.h>

#include "testing/memory_source.h"
#include "testing/run_catching.h"

#include <string>
#include <vector>

namespace vask {
namespace {

// Reads every token of source, statement by statement; here a statement
// ends at a ";" or "{" token.
struct TokenRun {
  std::vector<std::string> tokens;
  int error = -1;            // the error number, -1 when none
  std::string message;
  std::string assembly;      // the column-one text passed on the way
};

TokenRun read_tokens(const std::string& source) {
  MemorySource memory(source);
  TokenRun run;
  auto take = [&](const Token& token, std::size_t) {
    std::string& text = run.tokens.emplace_back(token.text, token.length);
    return !token.operand && (text == ";" || text == "{");
  };
  Caught caught = run_catching([&] { return memory.tokens.read_statement(take); });
  run.error = caught.number;
  run.message = caught.message;
  run.assembly = memory.assembly();
  return run;
}

using Tokens = std::vector<std::string>;

TEST(ReadStatement, CutsTheTokenKinds) {
  struct Case {
    const char* line;
    Tokens tokens;
  } cases[] = {
      {"mov ax,bx;", {"mov ax", ",", "bx", ";"}},
      {"ax  =  bx ;", {"ax", "=", "bx", ";"}},
      {"byte   ptr [bx+2]=al;", {"byte ptr [bx+2]", "=", "al", ";"}},
      {"es:[+di]=al;", {"es:[+di]", "=", "al", ";"}},
      {"ax=(offset tbl+2);", {"ax", "=", "offset tbl+2", ";"}},
      {"'+;", {"'", "+", ";"}},
      {"al='a';", {"al", "=", "'a'", ";"}},
      {"x=[bx+[si]];", {"x", "=", "[bx+[si]]", ";"}},
      {"[bx][si]=ax;", {"[bx]", "[si]", "=", "ax", ";"}},
      {"tbl[bx]  [si]=ax;", {"tbl[bx] [si]", "=", "ax", ";"}},
      {"fn(a)=1;", {"fn", "a", "=", "1", ";"}},
      {"x=fn(a);", {"x", "=", "fn(a)", ";"}},
      {"x=();", {"x", "=", "", ";"}},
      {"al=\"it's\";", {"al", "=", "\"it's\"", ";"}},
      {"al='say \"hi\"';", {"al", "=", "'say \"hi\"'", ";"}},
      {"a b\tc  d;", {"a b\tc d", ";"}},  // tabs are never merged
      {"x=tbl[a  b]  ;", {"x", "=", "tbl[a b]", ";"}},  // merged inside brackets too
      {"x=tbl[bx]\n\t;", {"x", "=", "tbl[bx]", ";"}},  // a line end just after "]" ends the identifier
  };
  for (const Case& c : cases) {
    TokenRun run = read_tokens(std::string("\t") + c.line + "\n");
    EXPECT_EQ(run.error, -1) << c.line << ": " << run.message;
    EXPECT_EQ(run.tokens, c.tokens) << c.line;
  }
}

TEST(ReadStatement, StatementsAndExpressionsRunOverLines) {
  EXPECT_EQ(read_tokens("\tax=(1+\n  2);\n").tokens, (Tokens{"ax", "=", "1+  2", ";"}));
  EXPECT_EQ(read_tokens("\tax=bx\n\t;\n").tokens, (Tokens{"ax", "=", "bx", ";"}));
  // A label between the lines of an expression is passed through on the way.
  TokenRun labelled = read_tokens("\tx=(1+\nlbl:\n  2\n\t+3);\n");
  EXPECT_EQ(labelled.tokens, (Tokens{"x", "=", "1+  2\t+3", ";"}));
  EXPECT_EQ(labelled.assembly, "lbl:\n");
  // The source ending inside a statement or an expression is error 2 at the
  // line the statement began on; after a statement, it is the end.
  struct Case {
    const char* source;
    int error;
    const char* message;
  } ends[] = {
      {"\tax=(bx\n", 2, "statement not finished at or near line 1"},
      {"\tax;\n\tbx=\n\n\t(cx\n\\ a comment\n", 2, "statement not finished at or near line 2"},
      {"\tax=(bx\n\n\t+cx\n", 2, "statement not finished at or near line 1"},
      {"\tax; bx\n\tcx\n", 2, "statement not finished at or near line 1"},
      {"\tax;\n\n\\ a comment\n\t  \nDATA\n", -1, ""},
  };
  for (const Case& c : ends) {
    TokenRun run = read_tokens(c.source);
    EXPECT_EQ(run.error, c.error) << c.source;
    EXPECT_EQ(run.message, c.message) << c.source;
  }
}

TEST(ReadStatement, LengthLimits) {
  struct Case {
    std::string line;
    int error;
  } cases[] = {
      {std::string(30, 'a') + ";", -1},
      {std::string(31, 'a') + ";", 3},
      {std::string(30, 'a') + " ;", 3},
      {std::string(29, 'a') + " ;", -1},
      {"x=(" + std::string(100, 'a') + ");", -1},
      {"x=(" + std::string(101, 'a') + ");", 4},
      {"x=[" + std::string(99, 'a') + "];", -1},
      {"x=[" + std::string(100, 'a') + "];", 8},
      {"x='" + std::string(99, 'a') + "';", -1},
      {"x='" + std::string(100, 'a') + "';", 8},
  };
  for (const Case& c : cases) EXPECT_EQ(read_tokens("\t" + c.line + "\n").error, c.error) << c.line;
}

TEST(ReadStatement, BracketsAndQuotesMustCloseOnTheirLine) {
  struct Case {
    const char* source;
    const char* message;
  } cases[] = {
      {"\tx=[bx\n\t];\n", "String or address spans lines at or near line 1"},
      {"\n\tx='ab\n", "String or address spans lines at or near line 2"},
      {"\tx=tbl[bx\n", "part of identifier spans lines at or near line 1"},
      {"\tx=fn(a\n", "part of identifier spans lines at or near line 1"},
  };
  for (const Case& c : cases) {
    TokenRun run = read_tokens(c.source);
    EXPECT_EQ(run.message, c.message) << c.source;
  }
}

// At the line end the length limit is judged first, and an expression's
// limit counts the leading blanks of the line it runs on to.
TEST(ReadStatement, LimitsAtTheLineEnd) {
  std::string a26(26, 'a'), a99(99, 'a'), a100(100, 'a');
  struct Case {
    std::string source;
    const char* message;
  } cases[] = {
      {"\tx=tbl[" + a26 + "a\n", "identifier too long at or near line 1"},
      {"\tx=tbl[" + a26 + "\n", "part of identifier spans lines at or near line 1"},
      {"\tx=(" + a100 + "a\n\t);\n", "Expression too long at or near line 1"},
      {"\tx=(" + a100 + "\n\t);\n", "Expression too long at or near line 2"},
      {"\tx='" + a100 + "\n", "String or address too long at or near line 1"},
      {"\tx='" + a99 + "\n", "String or address spans lines at or near line 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(read_tokens(c.source).message, c.message) << c.source;
}

}  // namespace
}  // namespace vask
