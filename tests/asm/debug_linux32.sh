#!/usr/bin/env bash
# Source-level debugging of the 32-bit Linux example: translated with line
# markers, assembled with DWARF line information and linked by its Makefile,
# then run under gdb in batch mode. A breakpoint set on a statement inside the
# loop, as countdown.v:LINE, must be hit on each round; the stop and "info
# line" must name that source line; "next" and "step" must walk the loop's
# statements in source order and back to its top. The DWARF line table must
# name countdown.v and no other file (the generated assembly file least of all).
# Exits 77 (skipped) when this machine cannot run a 32-bit x86 program, or
# when gdb may not trace one here.
# Usage: debug_linux32.sh VASK NASM LD MAKE GDB OBJDUMP EXAMPLE_DIR
set -u
vask=$(realpath "$1") nasm=$2 ld=$3 make=$4 gdb=$5 objdump=$6 example=$7
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$example"/countdown.v "$example"/Makefile "$work"/
cd "$work" || exit 1

failed=0
fail() { echo "FAIL: $*"; failed=1; }

if ! "$make" --no-print-directory VASK="$vask" NASM="$nasm" LD="$ld" \
     countdown >make.log 2>&1; then
  echo "FAIL: the build stopped:"
  cat make.log
  exit 1
fi
./countdown >/dev/null 2>&1
if [ $? -eq 126 ]; then
  echo "skipped: this machine does not run 32-bit x86 programs"
  exit 77
fi

# The source lines the session must meet, found in the source itself: the
# loop's first statement, the statement with the breakpoint, and the loop's end.
line_of() { grep -n -F -m1 "$1" countdown.v | cut -d: -f1; }
top=$(line_of ' eax=esi;')
stop=$(line_of ' [line]=al;')
close=$(line_of ' }<>;')

cat >session.gdb <<GDB
set pagination off
set confirm off
break countdown.v:$stop
run >/dev/null
info line *\$pc
next
info line *\$pc
step
info line *\$pc
continue
print \$esi
info line *\$pc
GDB
for ((i = stop; i <= close; i++)); do printf 'next\ninfo line *$pc\n' >>session.gdb; done
echo kill >>session.gdb
"$gdb" -batch -nx -x session.gdb ./countdown >gdb.log 2>&1
if grep -q 'Operation not permitted' gdb.log; then
  echo "skipped: gdb may not trace a process here:"
  grep 'Operation not permitted' gdb.log
  exit 77
fi

grep -q "^Breakpoint 1 at 0x[0-9a-f]*: file countdown.v, line $stop\.$" gdb.log ||
  fail "the breakpoint was not set on countdown.v line $stop"
[ "$(grep -c "^Breakpoint 1, .* at countdown.v:$stop$" gdb.log)" -eq 2 ] ||
  fail "the breakpoint at countdown.v:$stop was not hit on two rounds of the loop"
grep -q -x "${stop}[[:space:]]*\[line\]=al;" gdb.log ||
  fail "the stop did not show source line $stop"
grep -q '^\$1 = 4$' gdb.log || fail "the second stop did not come on the second round (esi is not 4)"
# Where each "info line" found the program: at the breakpoint, after next,
# after step, at the second stop, then after each next to the loop's top.
expected="$stop $((stop + 1)) $((stop + 2)) $stop $(seq -s ' ' $((stop + 1)) "$close") $top"
visited=$(sed -n 's/^Line \([0-9]*\) of "countdown.v".*/\1/p' gdb.log | tr '\n' ' ' | sed 's/ $//')
[ "$visited" = "$expected" ] ||
  fail "stepping met the source lines '$visited', expected '$expected'"

# Every file that the line table names, compilation units included.
files=$("$objdump" --dwarf=decodedline countdown |
        awk '/^CU: / { sub(/:$/, "", $2); print $2 } /0x[0-9a-f]+/ { print $1 }' | sort -u)
[ "$files" = countdown.v ] ||
  fail "the DWARF line table names other files than countdown.v: $(echo $files)"

if [ $failed -ne 0 ]; then
  echo "--- gdb session"; cat session.gdb
  echo "--- gdb output"; cat gdb.log
  echo "--- countdown.asm"; cat -n countdown.asm
fi
exit $failed
