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

// The jump rows reach their operations: to an operand, or to the end of the
// block opened in front of them ("{" writes ?Top0001:), or error 7 with none open.
constexpr Case kCases[] = {
    // "!"
    {"!21h;", "\tint 21h\n"},
    {"!+;", "\tsti\n"},
    {"!-;", "\tcli\n"},
    {"!.=;", "\tiret\n"},
    {"!+-;", "\tinto\n"},
    // "\""
    {"\"*;", "\taam\n"},
    {"\"+;", "\taaa\n"},
    {"\"-;", "\taas\n"},
    {"\"/;", "\taad\n"},
    {"\"*10;", "\tdb 0D4h, 10\n"},
    {"\"/10;", "\tdb 0D5h, 10\n"},
    // "&"
    {"&&lbl;", "\tjpe lbl\n"},
    {"{ &&;", "?Top0001:\n\tjpe ?End0001\n"},
    {"&;", "\tclc\n"},
    {"&ax;", "\tsub ax,ax\n"},
    // "'"
    {"'+;", "\tdaa\n"},
    {"'-;", "\tdas\n"},
    // "*"
    {"**bx;", "\tmul bx\n"},
    {"*bx;", "\timul bx\n"},
    {"*;", "\tcbw\n"},
    {"**;", "\tcwd\n"},
    {"****;", "\tcdq\n"},
    {"*=;", "\tstosb\n"},
    {"**=;", "\tstosw\n"},
    {"****=;", "\tstosd\n"},
    {"*=*;", "\tmovsb\n"},
    {"**=**;", "\tmovsw\n"},
    {"****=****;", "\tmovsd\n"},
    {"*-?", "\tscasb\n"},
    {"**-?", "\tscasw\n"},
    {"****-?", "\tscasd\n"},
    {"*-*?", "\tcmpsb\n"},
    {"**-**?", "\tcmpsw\n"},
    {"****-****?", "\tcmpsd\n"},
    {"*=@;", "\tinsb\n"},
    {"**=@@;", "\tinsw\n"},
    {"****=@@@@;", "\tinsd\n"},
    {"**=@;", "\tinsw\n"},
    {"****=@;", "\tinsd\n"},
    {"*es:[di]=;", "\tstos es:[di]\n"},
    {"*es:[di]=*[si];", "\tmovs es:[di],[si]\n"},
    {"*es:[di]-?", "\tscas es:[di]\n"},
    {"*[si]-*es:[di]?", "\tcmps [si],es:[di]\n"},
    {"*es:[di]=@;", "\tins es:[di]\n"},
    // "+"
    {"++lbl;", "\tjns lbl\n"},
    {"+-lbl;", "\tjo lbl\n"},
    {"{ ++;", "?Top0001:\n\tjns ?End0001\n"},
    {"{ +-;", "?Top0001:\n\tjo ?End0001\n"},
    {"+;", "\tcld\n"},
    // "-"
    {"--lbl;", "\tjs lbl\n"},
    {"-+lbl;", "\tjno lbl\n"},
    {"{ --;", "?Top0001:\n\tjs ?End0001\n"},
    {"{ -+;", "?Top0001:\n\tjno ?End0001\n"},
    {"-;", "\tstd\n"},
    {"-ax;", "\tneg ax\n"},
    {"-.again;", "\tloop again\n"},
    {"-==again;", "\tloopz again\n"},
    {"-<>again;", "\tloopnz again\n"},
    // "."
    {".lbl;", "\tjmp short lbl\n"},
    {"..lbl;", "\tjmp lbl\n"},
    {"{ .;", "?Top0001:\n\tjmp short ?End0001\n"},
    {"{ ..;", "?Top0001:\n\tjmp ?End0001\n"},
    {".=;", "\tret\n"},
    {".=4;", "\tret 4\n"},
    {"...;", "\twait\n"},
    {"....;", "\thlt\n"},
    {".<lbl;", "\tjge ?End0001\n\tjmp lbl\n?End0001:\n"},
    {"..<lbl;", "\tjge ?End0001\n\tjmp lbl\n?End0001:\n"},
    {"{ .<;", "?Top0001:\n\tjge ?End0002\n\tjmp ?End0001\n?End0002:\n"},
    {".+lbl;", "", 2},  // no condition operator
    {".+;", "", 7},
    // "/"
    {"//bx;", "\tdiv bx\n"},
    {"/bx;", "\tidiv bx\n"},
    // ";"
    {";", ""},
    // "<"
    {"<<lbl;", "\tjb lbl\n"},
    {"<<=lbl;", "\tjbe lbl\n"},
    {"<lbl;", "\tjl lbl\n"},
    {"<=lbl;", "\tjle lbl\n"},
    {"<>lbl;", "\tjnz lbl\n"},
    {"{ <<;", "?Top0001:\n\tjb ?End0001\n"},
    {"{ <<=;", "?Top0001:\n\tjbe ?End0001\n"},
    {"{ <;", "?Top0001:\n\tjl ?End0001\n"},
    {"{ <=;", "?Top0001:\n\tjle ?End0001\n"},
    {"{ <>;", "?Top0001:\n\tjnz ?End0001\n"},
    {"<>=*;", "\trep lodsb\n"},
    {"<>=**;", "\trep lodsw\n"},
    {"<>=****;", "\trep lodsd\n"},
    {"<>*=;", "\trep stosb\n"},
    {"<>**=;", "\trep stosw\n"},
    {"<>****=;", "\trep stosd\n"},
    {"<>*=*;", "\trep movsb\n"},
    {"<>**=**;", "\trep movsw\n"},
    {"<>****=****;", "\trep movsd\n"},
    {"<>*-?", "\trepne scasb\n"},
    {"<>**-?", "\trepne scasw\n"},
    {"<>****-?", "\trepne scasd\n"},
    {"<>*-*?", "\trepne cmpsb\n"},
    {"<>**-**?", "\trepne cmpsw\n"},
    {"<>****-****?", "\trepne cmpsd\n"},
    {"<>*=@;", "\trep insb\n"},
    {"<>**=@@;", "\trep insw\n"},
    {"<>****=@@@@;", "\trep insd\n"},
    {"<>@=*;", "\trep outsb\n"},
    {"<>@@=**;", "\trep outsw\n"},
    {"<>@@@@=****;", "\trep outsd\n"},
    {"<>=*[si];", "\trep lods [si]\n"},
    {"<>*es:[di]=;", "\trep stos es:[di]\n"},
    {"<>*es:[di]=*[si];", "\trep movs es:[di],[si]\n"},
    {"<>*es:[di]-?", "\trepne scas es:[di]\n"},
    {"<>*[si]-*es:[di]?", "\trepne cmps [si],es:[di]\n"},
    // Operands longer than 16 chars, first and second.
    {"<>*[si+long_displacement]-*es:[di]?", "\trepne cmps [si+long_displacement],es:[di]\n"},
    {"<>*[si]-*es:[di+long_displacement]?", "\trepne cmps [si],es:[di+long_displacement]\n"},
    {"<>*es:[di]=@;", "\trep ins es:[di]\n"},
    {"<>@=*[si];", "\trep outs [si]\n"},
    // "="
    {"=ax;", "\tpush ax\n"},
    {"=ax=bx=cx;", "\tpush ax\n\tpush bx\n\tpush cx\n"},
    {"=[si+]=bx;", "\tpush [si]\n\tpush bx\n\tinc si\n"},
    {"==lbl;", "\tjz lbl\n"},
    {"=<<lbl;", "\tjbe lbl\n"},
    {"=>>lbl;", "\tjae lbl\n"},
    {"=<lbl;", "\tjle lbl\n"},
    {"=>lbl;", "\tjge lbl\n"},
    {"{ ==;", "?Top0001:\n\tjz ?End0001\n"},
    {"{ =<<;", "?Top0001:\n\tjbe ?End0001\n"},
    {"{ =<;", "?Top0001:\n\tjle ?End0001\n"},
    {"{ =>>;", "?Top0001:\n\tjae ?End0001\n"},
    {"{ =>;", "?Top0001:\n\tjge ?End0001\n"},
    {"=.print;", "\tcall print\n"},
    {"=??;", "\tpushf\n"},
    {"=????;", "\tpushfd\n"},
    {"=?;", "\tlahf\n"},
    {"=;", "\tdb 0D6h\n"},
    {"=@;", "\tin al,dx\n"},
    {"=@@;", "\tin ax,dx\n"},
    {"=@@@@;", "\tin eax,dx\n"},
    {"=@60h;", "\tin al,60h\n"},
    {"=@@60h;", "\tin ax,60h\n"},
    {"=@@@@60h;", "\tin eax,60h\n"},
    {"=*;", "\tlodsb\n"},
    {"=**;", "\tlodsw\n"},
    {"=****;", "\tlodsd\n"},
    {"=*[si];", "\tlods [si]\n"},
    {"==*-?", "\trepe scasb\n"},
    {"==**-?", "\trepe scasw\n"},
    {"==****-?", "\trepe scasd\n"},
    {"==*-*?", "\trepe cmpsb\n"},
    {"==**-**?", "\trepe cmpsw\n"},
    {"==****-****?", "\trepe cmpsd\n"},
    {"==*es:[di]-?", "\trepe scas es:[di]\n"},
    {"==*[si]-*es:[di]?", "\trepe cmps [si],es:[di]\n"},
    // ">"
    {">>lbl;", "\tja lbl\n"},
    {">>=lbl;", "\tjae lbl\n"},
    {">lbl;", "\tjg lbl\n"},
    {">=lbl;", "\tjge lbl\n"},
    {"{ >>;", "?Top0001:\n\tja ?End0001\n"},
    {"{ >>=;", "?Top0001:\n\tjae ?End0001\n"},
    {"{ >;", "?Top0001:\n\tjg ?End0001\n"},
    {"{ >=;", "?Top0001:\n\tjge ?End0001\n"},
    {"><;", "\txlatb\n"},
    {"><tbl;", "\txlat tbl\n"},
    // "?"
    {"{ ?==;", "?Top0001:\n\tjcxz ?End0001\n"},
    {"?==;", "", 7},
    {"?=;", "\tsahf\n"},
    {"?==lbl;", "\tjcxz lbl\n"},
    {"?\?=;", "\tpopf\n"},
    {"???\?=;", "\tpopfd\n"},
    // "@"
    {"@=;", "\tout dx,al\n"},
    {"@@=;", "\tout dx,ax\n"},
    {"@@@@=;", "\tout dx,eax\n"},
    {"@80h=;", "\tout 80h,al\n"},
    {"@@80h=;", "\tout 80h,ax\n"},
    {"@@@@80h=;", "\tout 80h,eax\n"},
    {"@=*;", "\toutsb\n"},
    {"@@=**;", "\toutsw\n"},
    {"@@@@=****;", "\toutsd\n"},
    {"@=*[si];", "\touts [si]\n"},
    // "^"
    {"^;", "\tcmc\n"},
    {"^cx;", "\tnot cx\n"},
    {"^[di+]; ^ax;", "\tnot [di]\n\tinc di\n\tnot ax\n"},
    // "|"
    {"||lbl;", "\tjpo lbl\n"},
    {"{ ||;", "?Top0001:\n\tjpo ?End0001\n"},
    {"|;", "\tstc\n"},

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
    {"<;", "", 7},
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
