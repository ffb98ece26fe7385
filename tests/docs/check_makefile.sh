#!/usr/bin/env bash
# Runs the example Makefile on a small fixture: each source becomes its
# assembly file (name.v gives name.asm) and a binary, but a library of
# routines (lib*.v), which the programs %include, becomes no binary; a
# second run does nothing, a changed source or library is rebuilt, and a
# failed translation names its file and line and leaves no assembly file
# behind.
# Usage: check_makefile.sh MAKEFILE VASK
set -u
makefile=$1
vask=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp "$makefile" Makefile

failed=0
fail() { echo "FAIL: $*"; failed=1; }
run_make() { make --no-print-directory VASK="$vask" "$@" >>make.log 2>&1; }

# Plain instructions only: they translate whatever else the translator knows.
printf 'bits 16;\n\tmov ax,bx;\n\thlt;\n' >prog.v
printf '\tnop;\n' >Mixed.v
printf 'twice:\n\t{\n\t};\n\t.=;\n' >libtwice.v
printf 'bits 16;\n\t{\n\t=.twice;\n\t};\n\thlt;\n%%include "libtwice.asm";\n' >uses.v

run_make || fail "make failed"
for f in prog.asm prog.com Mixed.asm Mixed.com libtwice.asm uses.asm uses.com; do
  [ -f "$f" ] || fail "$f was not made"
done
[ -e libtwice.com ] && fail "the library libtwice.v was made a program"
grep -qx -F '?libtwiceTop0001:' libtwice.asm && grep -qx -F '?usesTop0001:' uses.asm ||
  fail "the files are not translated with their names as label prefixes"
[ "$(od -An -tx1 prog.com 2>/dev/null | tr -d ' \n')" = 89d8f4 ] || fail "prog.com is not mov ax,bx and hlt"
run_make -q || fail "a second run would do something"

# Every file is older than a source that changes now.
age_all() { touch -d '2 minutes ago' ./*; }

# A changed source is translated and assembled again.
age_all
touch prog.v
run_make -q && fail "a changed source is taken for up to date"
run_make prog.com || fail "rebuilding prog.com failed"
run_make -q || fail "after the rebuild, a further run would do something"

# A changed library: the programs that may %include it are assembled again.
age_all
touch libtwice.v
run_make -q uses.com && fail "a program is taken for up to date after its library changed"

# A source that stops translating: make fails and deletes the assembly file
# that vask had begun, so no stale one is left for the next run to trust.
age_all
printf '\tnop;\n\t_;\n' >prog.v
run_make prog.com && fail "make succeeded on a source with an error"
grep -q '^prog.v:2: error 02: syntax error$' make.log || fail "make does not name the file and line of the error"
[ -e prog.asm ] && fail "a failed translation left prog.asm behind"
run_make -q prog.com && fail "after a failed translation, prog.com is taken for up to date"

run_make clean || fail "make clean failed"
left=$(ls *.asm *.com 2>/dev/null)
[ -z "$left" ] || fail "make clean left $left"

if [ $failed -ne 0 ]; then
  echo "--- make output:"; cat make.log
fi
exit $failed
