/*
 * Checks the reverse direction, from assembly instructions back to statements. Instruction text
 * goes through parse_instruction, and a StatementMaker turns the result into one statement, singly
 * or for a whole run. An empty result means that no single statement fits, so the cases pin
 * refusals as well as spellings.
 */
#include "vaskify/statements.h"

#include <gtest/gtest.h>

namespace vaskify {
namespace {

TEST(Statements, EachInstructionAsTheStatementThatWritesIt) {
  StatementMaker maker;
  struct Case {
    const char* instruction;
    const char* statement;  // "" where none writes it exactly
  };
  const Case cases[] = {
      {"mov ax,bx", "ax=bx;"},
      {"mov ax,-1", "ax=(-1);"},
      {"add si,msg+2", "si+(msg+2);"},
      {"test ax,ax", "ax?"},
      {"sub ax,ax", "&ax;"},
      {"inc word [bx]", "word [bx]+;"},
      {"jne done", "<>done;"},
      {"jmp short back", ".back;"},
      {"jmp far [bx]", "..far [bx];"},
      {"rep stosw", "<>**=;"},
      {"in al,60h", "=@60h;"},
      {"out 43h,al", "@43h=;"},
      {"movs byte [es:di],[si]", "*byte [es:di]=*[si];"},
      {"push cs", "=cs;"},
      {"int 0x21", "!0x21;"},
      {"lds si,[bx]", "ds,si=[bx];"},
      {"mov ax,%1", "ax=(%1);"},
      {"jmp $", ""},
      {"movzx ax,byte [bx]", "ax=+byte [bx];"},
      {"sete dh", "dh===;"},
      {"setle dl", "dl=<=;"},
      {"cs mov ax,[bx]", ""},
      {"nop", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(maker.statement_for(parse_instruction(c.instruction)), c.statement) << c.instruction;
}

TEST(Statements, RunsJoinedWhereOneStatementWritesThem) {
  StatementMaker maker;
  struct Case {
    std::vector<const char*> run;
    const char* statement;
  };
  // Pushes keep their order in the statement, but pops are listed backwards: "pop bx", "pop ax"
  // gives "ax=bx=;". The last two runs give "" although each holds two ordinary instructions.
  const Case cases[] = {
      {{"mov ax,bx", "add ax,cx", "sub ax,dx"}, "ax=bx+cx-dx;"},
      {{"mov dl,[bx]", "cmp dl,13"}, "dl=[bx]-13?"},
      {{"push ax", "push bx"}, "=ax=bx;"},
      {{"pop bx", "pop ax"}, "ax=bx=;"},
      {{"mov ax,bx", "add cx,dx"}, ""},
      {{"cmp ax,bx", "mov ax,1"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<Instruction> parsed;
    for (const char* text : c.run) parsed.push_back(parse_instruction(text));
    std::vector<const Instruction*> run;
    // Pointers are taken only once parsed is full, since a push_back that reallocates would leave
    // earlier ones dangling.
    for (const Instruction& in : parsed) run.push_back(&in);
    EXPECT_EQ(maker.statement_for_run(run), c.statement) << c.run.front();
  }
}

// The second argument asks for the opposite condition, so "nz" gives "<>" or, inverted, "==". An
// unknown suffix gives "".
TEST(Statements, ConditionsByTheirSuffixes) {
  EXPECT_EQ(condition_for("nz", false), "<>");
  EXPECT_EQ(condition_for("nz", true), "==");
  EXPECT_EQ(condition_for("b", false), "<<");
  EXPECT_EQ(condition_for("x", false), "");
}

}  // namespace
}  // namespace vaskify
