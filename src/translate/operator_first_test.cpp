// Operator-first statements, run end to end: the exact lines each one writes.
#include <gtest/gtest.h>

#include "vask/translate.h"

namespace vask {
namespace {

struct Case {
  const char* statement;  // one code line, without its leading tab
  const char* lines;      // the whole assembly written
  int status = 0;
};

// Every row's own line is checked with the assembler (tests/asm/forms.table);
// these cases are the paths around the rows. The jump rows reach their
// operations: to an operand, or to the end of the block opened in front of
// them ("{" writes ?Top0001:), or error 7 with none open.
constexpr Case kCases[] = {
    // Lines of no value, of one, of the same operand twice and of two.
    {"!+;", "\tsti\n"},
    {"!21h;", "\tint 21h\n"},
    {"&ax;", "\tsub ax,ax\n"},
    {"*es:[di]=*[si];", "\tmovs es:[di],[si]\n"},
    {"=@@@@60h;", "\tin eax,60h\n"},
    // Shapes of one word, of exactly eight chars and of two words.
    {"<>*[si]-*es:[di]?", "\trepne cmps [si],es:[di]\n"},
    {"****=****;", "\tmovsd\n"},
    {"<>@@@@=****;", "\trep outsd\n"},
    {"<>****-****?", "\trepne cmpsd\n"},
    // Operands longer than 16 chars, first and second.
    {"<>*[si+long_displacement]-*es:[di]?", "\trepne cmps [si+long_displacement],es:[di]\n"},
    {"<>*[si]-*es:[di+long_displacement]?", "\trepne cmps [si],es:[di+long_displacement]\n"},
    // The jumps.
    {"&&lbl;", "\tjpe lbl\n"},
    {"{ &&;", "?Top0001:\n\tjpe ?End0001\n"},
    {"=<<lbl;", "\tjbe lbl\n"},
    {"{ =>;", "?Top0001:\n\tjge ?End0001\n"},
    {".lbl;", "\tjmp short lbl\n"},
    {"..lbl;", "\tjmp lbl\n"},
    {"{ .;", "?Top0001:\n\tjmp short ?End0001\n"},
    {"{ ..;", "?Top0001:\n\tjmp ?End0001\n"},
    {".<lbl;", "\tjge ?End0001\n\tjmp lbl\n?End0001:\n"},
    {"..<lbl;", "\tjge ?End0001\n\tjmp lbl\n?End0001:\n"},
    {"{ .<;", "?Top0001:\n\tjge ?End0002\n\tjmp ?End0001\n?End0002:\n"},
    {".+lbl;", "", 2},  // no condition operator
    {".+;", "", 7},
    {"{ ?==;", "?Top0001:\n\tjcxz ?End0001\n"},
    {"?==;", "", 7},
    {"?==lbl;", "\tjcxz lbl\n"},
    {"<;", "", 7},
    // The push chain, and the empty statement.
    {"=ax;", "\tpush ax\n"},
    {"=ax=bx=cx;", "\tpush ax\n\tpush bx\n\tpush cx\n"},
    {"=[si+]=bx;", "\tpush [si]\n\tpush bx\n\tinc si\n"},
    {";", ""},
    // The post text of one statement only.
    {"^[di+]; ^ax;", "\tnot [di]\n\tinc di\n\tnot ax\n"},

    // A shorter shape after a longer one: the chars left behind it count for nothing.
    {"<>****=****; <>*=;", "\trep movsd\n\trep stosb\n"},

    // No row fits, or no group: error 2 and nothing of the statement written.
    {"<>****-**?", "", 2},          // the first 8 chars of "<>****-****?"
    {"<>****=****=****;", "", 2},   // longer than any row
    {"=ax=bx+;", "", 2},
    {"=ax,bx;", "", 2},
    {"*=@@;", "", 2},
    {"!ax,bx;", "", 2},
    {"'*;", "", 2},
    {"?;", "", 2},
    {"_x;", "", 2},
    {"$x;", "", 2},
};

TEST(OperatorFirst, WritesExactlyItsLines) {
  for (const Case& c : kCases) {
    Translation run = translate(std::string("\t") + c.statement + "\n");
    // A case inside a block leaves it open: error 6 once all is translated.
    bool left_open = c.status == 0 && c.statement[0] == '{';
    EXPECT_EQ(run.status, left_open ? 6 : c.status) << c.statement << run.error;
    EXPECT_EQ(run.assembly, c.lines) << c.statement;
  }
}

}  // namespace
}  // namespace vask
