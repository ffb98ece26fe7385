#!/usr/bin/env bash
# Runs the example CMakeLists.txt on a small fixture, as check_makefile.sh
# runs the Makefile: each source becomes name.asm and a binary, but a
# library of routines (lib*.v) no binary; a second build does nothing, a
# changed source is rebuilt, and a failed translation fails the build,
# naming its file and line, and is tried again by the next one.
# Usage: check_cmake_example.sh CMAKELISTS VASK
set -u
cmakelists=$1
vask=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
cp "$cmakelists" "$work/src/CMakeLists.txt"
cd "$work" || exit 1

failed=0
fail() { echo "FAIL: $*"; failed=1; }
# build: a build, its output kept in build.log and in the file "last".
build() { cmake --build out >last 2>&1; local status=$?; cat last >>build.log; return $status; }
made() { grep -q "Generating $1\$" last; }

printf 'bits 16;\n\tmov ax,bx;\n\thlt;\n' >src/prog.v
printf '\tnop;\n' >src/Mixed.v
printf 'twice:\n\t{\n\t};\n\t.=;\n' >src/libtwice.v
printf 'bits 16;\n\t{\n\t=.twice;\n\t};\n\thlt;\n%%include "libtwice.asm";\n' >src/uses.v

cmake -S src -B out -G Ninja -DVASK="$vask" >build.log 2>&1 || fail "configuring failed"
build || fail "the build failed"
for f in prog.asm prog.com Mixed.asm Mixed.com libtwice.asm uses.asm uses.com; do
  [ -f "out/$f" ] || fail "$f was not made"
done
[ -e out/libtwice.com ] && fail "the library libtwice.v was made a program"
grep -qx -F '?libtwiceTop0001:' out/libtwice.asm && grep -qx -F '?usesTop0001:' out/uses.asm ||
  fail "the files are not translated with their names as label prefixes"
[ "$(od -An -tx1 out/prog.com 2>/dev/null | tr -d ' \n')" = 89d8f4 ] || fail "prog.com is not mov ax,bx and hlt"
build && ! grep -q Generating last || fail "a second build did something"

# A changed source is translated and assembled again, and only it.
touch -d '2 minutes ago' out/*.asm out/*.com
touch src/prog.v
build || fail "rebuilding failed"
made prog.asm && made prog.com || fail "a changed source was not rebuilt"
made Mixed.asm && fail "an unchanged source was rebuilt"
build && ! grep -q Generating last || fail "after the rebuild, a further build did something"

# A source that stops translating: the build fails, and the next one tries again.
touch -d '2 minutes ago' out/*.asm out/*.com
printf '\tnop;\n\t_;\n' >src/prog.v
build && fail "the build succeeded on a source with an error"
grep -q 'prog.v:2: error 02: syntax error$' last || fail "the build does not name the file and line of the error"
build && fail "after a failed translation, the next build succeeded"
made prog.asm || fail "after a failed translation, the next build did not translate again"

if [ $failed -ne 0 ]; then
  echo "--- build output:"; cat build.log
fi
exit $failed
