// Operand-first statements, run end to end: the exact lines each one writes.
// Every row's own line is checked with the assembler (tests/asm/forms.table);
// these cases are the paths between the rows.
#include <gtest/gtest.h>

#include "vask/translate.h"

namespace vask {
namespace {

struct Case {
  const char* statement;  // one code line, without its leading tab
  const char* lines;      // the whole assembly written
  int status = 0;
};

constexpr Case kCases[] = {
    // Chained assignments and pop chains.
    {"ax=bx=cx;", "\tmov bx,cx\n\tmov ax,bx\n"},
    {"ax=bx=cx+dx;", "\tmov bx,cx\n\tadd bx,dx\n\tmov ax,bx\n"},
    {"a=b=c=d;", "\tmov c,d\n\tmov a,c\n\tmov b,c\n"},
    {"ax=bx=[si+];", "\tmov bx,[si]\n\tinc si\n\tmov ax,bx\n"},  // after the post-increment
    {"ax=[+si]=bx;", "\tinc si\n\tmov [si],bx\n\tmov ax,[si]\n"},
    {"a=b=-c;", "\t b = - c\n\tmov a,b\n"},  // the moves are no step: still a raw instruction
    {"ax=bx=cx=;", "\tpop cx\n\tpop bx\n\tpop ax\n"},
    {"ax=bx=;", "\tpop bx\n\tpop ax\n"},
    {"ax=;", "\tpop ax\n"},

    // The three-operand forms; any other "A," statement is a raw instruction.
    {"ax,bx*cx;", "\timul ax,bx,cx\n"},
    {"dx,ax>cl;", "\tshrd ax,dx,cl\n"},
    {"mov ax,bx;", "\t mov ax , bx\n"},
    {"shld ax,bx,cl;", "\t shld ax , bx , cl\n"},
    {"mov [si+],bx;", "\t mov [si] , bx\n\tinc si\n"},  // the post text after a raw instruction
    {"ax,bx*cx+dx;", "\t ax , bx * cx + dx\n"},

    // The entry rows, and the cursor they leave for the loop.
    {"ax=bx;", "\tmov ax,bx\n"},
    {"ax=bx*cx;", "\timul ax,bx,cx\n"},
    {"eax=ebx*12+ecx;", "\timul eax,ebx,12\n\tadd eax,ecx\n"},
    {"ax=bx*cx*dx;", "\timul ax,bx,cx\n\timul ax,dx\n"},
    {"ax=-bx;", "\t ax = - bx\n"},

    // Set on condition: the operator is all that stands between "A=" and ";",
    // even where a longer one begins at the "=".
    {"al==>>;", "\tsetae al\n"},
    {"al===;", "\tsetz al\n"},
    {"al==<<;", "\tsetbe al\n"},
    {"al==>;", "\tsetge al\n"},
    {"al==<;", "\tsetle al\n"},
    {"al=>;", "\tsetg al\n"},
    {"al==;", "\t al = =\n"},  // "=" is no condition operator
    {"al=<<bl;", "\t al = < < bl\n"},

    // The loop rows as the first step: whole shapes, the cursor, and none.
    {"nop;", "\t nop\n"},
    {"cx++;", "\tinc cx\n\tinc cx\n"},
    {"ax&bx?", "\ttest ax,bx\n"},
    {"ax?", "\ttest ax,ax\n"},
    {"ax<<=bx;", "\t ax < < = bx\n"},

    // Steps in a row: the cursor walks the sources, the shape keeps its destination.
    {"ax=b+c++d-e--f&1|2^3*4<5>6+->7<<8>>9<<<10>>>11**12/13//14;",
     "\tmov ax,b\n\tadd ax,c\n\tadc ax,d\n\tsub ax,e\n\tsbb ax,f\n\tand ax,1\n\tor ax,2\n"
     "\txor ax,3\n\timul ax,4\n\tshl ax,5\n\tshr ax,6\n\tsar ax,7\n\trol ax,8\n\tror ax,9\n"
     "\trcl ax,10\n\trcr ax,11\n\tmul ax,12\n\tidiv ax,13\n\tdiv ax,14\n"},
    {"ax=bx+cx-dx;", "\tmov ax,bx\n\tadd ax,cx\n\tsub ax,dx\n"},
    {"ax=bx+;", "\tmov ax,bx\n\tinc ax\n"},
    {"ax=bx--;", "\tmov ax,bx\n\tdec ax\n\tdec ax\n"},
    {"ax=bx+cx?", "\tmov ax,bx\n\tadd ax,cx\n\ttest ax,ax\n"},
    {"ax=bx-cx?", "\tmov ax,bx\n\tcmp ax,cx\n"},
    {"ax=bx+cx&dx?", "\tmov ax,bx\n\tadd ax,cx\n\ttest ax,dx\n"},

    // Operands longer than 16 chars, in each place a line has one.
    {"a_long_destination_name=bx;", "\tmov a_long_destination_name,bx\n"},
    {"ax=[bx+si+long_displacement];", "\tmov ax,[bx+si+long_displacement]\n"},
    {"eax=ebx*[bx+si+long_displacement];", "\timul eax,ebx,[bx+si+long_displacement]\n"},
    {"ax=bx+[bx+si+long_displacement]-cx;", "\tmov ax,bx\n\tadd ax,[bx+si+long_displacement]\n\tsub ax,cx\n"},
    {"a_long_destination_name++;", "\tinc a_long_destination_name\n\tinc a_long_destination_name\n"},

    // A shorter shape after a longer one: the chars left behind it count for nothing.
    {"ax+cx; ax+;", "\tadd ax,cx\n\tinc ax\n"},
    {"ax=bx-cx? ax?", "\tmov ax,bx\n\tcmp ax,cx\n\ttest ax,ax\n"},

    // A step taken, then nothing fits: error 2, nothing of the statement written.
    {"ax=bx,cx;", "", 2},
    {"ax+bx=cx;", "", 2},
    {"ax=bx=cx,dx;", "", 2},
};

TEST(OperandFirst, WritesExactlyItsLines) {
  for (const Case& c : kCases) {
    Translation run = translate(std::string("\t") + c.statement + "\n");
    EXPECT_EQ(run.status, c.status) << c.statement << run.error;
    EXPECT_EQ(run.assembly, c.lines) << c.statement;
  }
}

// The longest shapes, 60 chars and 30 operands: the last passes read the
// shape's last chars at the end of its buffer.
TEST(OperandFirst, StepsUpToTheLongestShape) {
  struct Tail {
    const char* text;    // after the 27 sums
    const char* line;    // what it writes
    int status;
  };
  for (Tail tail : {Tail{"+d;", "\tadd ax,d\n", 0}, Tail{"+;", "\tinc ax\n", 0}, Tail{",d;", "", 2}}) {
    std::string statement = "ax=b";
    std::string lines = "\tmov ax,b\n";
    for (int i = 0; i < 27; ++i) {
      statement += "+c" + std::to_string(i);
      lines += "\tadd ax,c" + std::to_string(i) + "\n";
    }
    statement += tail.text;
    Translation run = translate("\t" + statement + "\n");
    EXPECT_EQ(run.status, tail.status) << statement << run.error;
    EXPECT_EQ(run.assembly, tail.status == 0 ? lines + tail.line : "") << statement;
  }
}

}  // namespace
}  // namespace vask
