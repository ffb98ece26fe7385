#!/usr/bin/env bash
# Runs the example Makefile on a small fixture: each source becomes its
# assembly file (name.v gives name.asm) and a binary, a second run does nothing, a changed
# source is rebuilt, and a failed translation leaves no assembly file behind.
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

run_make || fail "make failed"
for f in prog.asm prog.com Mixed.asm Mixed.com; do
  [ -f "$f" ] || fail "$f was not made"
done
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

# A source that stops translating: make fails and deletes the assembly file
# that vask had begun, so no stale one is left for the next run to trust.
age_all
printf '\tnop;\n\t_;\n' >prog.v
run_make prog.com && fail "make succeeded on a source with an error"
[ -e prog.asm ] && fail "a failed translation left prog.asm behind"
run_make -q prog.com && fail "after a failed translation, prog.com is taken for up to date"

run_make clean || fail "make clean failed"
left=$(ls *.asm *.com 2>/dev/null)
[ -z "$left" ] || fail "make clean left $left"

if [ $failed -ne 0 ]; then
  echo "--- make output:"; cat make.log
fi
exit $failed
