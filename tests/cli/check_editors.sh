#!/usr/bin/env bash
# The error forms read by the editors, with the settings the README gives:
# vim in batch mode reads vask's -X gnu and -X vc errors into its quickfix
# list, and the regular expression of the VS Code problem matcher (run by
# node, whose expressions VS Code uses) picks the file, line and message;
# the warnings of -W are read as warnings by both, and the one that ends a
# run under -Werror as an error.
# Usage: check_editors.sh VASK README
set -u
vask=$(realpath "$1")
readme=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0
fail() { echo "FAIL: $*"; failed=1; }

errorformat=$(sed -n 's/^:set errorformat=//p' "$readme")
[ -n "$errorformat" ] || fail "the README gives no :set errorformat= line"

mkdir src
printf '\tnop;\n\t_x;\n' >src/prog.v
printf '\t{\n\tnop;\n' >src/open.v
printf '\tnop;\n\tax**bx;\n' >src/warn.v
warning='two-operand "mul ax,bx", which no assembler takes (the one-operand form is "**bx;")'

# quickfix FORM ARGS...: vask's errors in that form, read by vim; prints
# "FILE:LINE:VALID:TEXT" of the first quickfix entry.
quickfix() {
  local form=$1
  shift
  LC_ALL=C "$vask" -X "$form" "$@" 2>errors >/dev/null
  rm -f result
  vim -es -u NONE -i NONE -N \
    -c "set errorformat=$errorformat" \
    -c 'cgetfile errors' \
    -c 'let e = filter(getqflist(), "v:val.valid")[0]' \
    -c 'call writefile([bufname(e.bufnr) . ":" . e.lnum . ":" . e.valid . ":" . e.type . ":" . e.text], "result")' \
    -c 'qa!' </dev/null
  cat result 2>/dev/null || echo "vim wrote nothing"
}

# expect FORM WANTED ARGS...
expect() {
  local form=$1 wanted=$2 got
  shift 2
  got=$(quickfix "$form" "$@")
  [ "$got" = "$wanted" ] || fail "-X $form $*: vim read '$got', expected '$wanted' from: $(cat errors)"
}

for form in gnu vc; do
  expect "$form" "src/prog.v:2:1:e:02: syntax error" src/prog.v
  expect "$form" "src/prog.v:2:1:e:02: syntax error" -q src/prog.v
  expect "$form" "src/open.v:1:1:e:06: block not closed" -q src/open.v
  expect "$form" "src/none.v:0:1:e:00: can't open input file src/none.v (No such file or directory)" -q src/none.v
  expect "$form" "src/warn.v:2:1:w:$warning" -q -W src/warn.v
  expect "$form" "src/warn.v:2:1:e:$warning [-Werror]" -q -Werror src/warn.v
done

# The VS Code problem matcher's expression on the -X gnu lines.
LC_ALL=C "$vask" -q -X gnu src/prog.v 2>gnu-syntax
LC_ALL=C "$vask" -q -X gnu src/none.v 2>gnu-file
LC_ALL=C "$vask" -q -W -X gnu src/warn.v 2>gnu-warning
LC_ALL=C "$vask" -q -Werror -X gnu src/warn.v 2>gnu-werror
node - "$readme" gnu-syntax gnu-file gnu-warning gnu-werror "$warning" <<'JS' || failed=1
const fs = require('fs');
const [readme, syntaxFile, fileFile, warningFile, werrorFile, warning] = process.argv.slice(2);
const text = fs.readFileSync(readme, 'utf8');
const block = text.match(/```json\n([\s\S]*?)```/);
if (!block) { console.log('FAIL: the README has no json block'); process.exit(1); }
const matcher = JSON.parse(block[1]).problemMatcher;
const re = new RegExp(matcher.pattern.regexp);
const p = matcher.pattern;
function read(file, want) {
  const line = fs.readFileSync(file, 'utf8').split('\n')[0];
  const m = line.match(re);
  const got = m ? [m[p.file], m[p.line] || '', m[p.severity], m[p.code], m[p.message]].join('|') : 'no match';
  if (got !== want) { console.log(`FAIL: problem matcher read '${got}' from '${line}', expected '${want}'`); return false; }
  return true;
}
const ok = read(syntaxFile, 'src/prog.v|2|error|02|syntax error') &
  read(fileFile, "src/none.v||error|00|can't open input file src/none.v (No such file or directory)") &
  read(warningFile, `src/warn.v|2|warning||${warning}`) &
  read(werrorFile, `src/warn.v|2|error||${warning} [-Werror]`);
process.exit(ok ? 0 : 1);
JS
exit $failed
