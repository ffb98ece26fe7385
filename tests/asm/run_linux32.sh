#!/usr/bin/env bash
# Builds the 32-bit Linux examples with their own Makefile (vask, NASM with
# DWARF line information, the GNU linker), countdown of one file and squares
# of two linked objects, runs them and compares what they write with the
# output files beside them: "make check" in a copy of the examples' folder.
# The build must give no warning.
# Exits 77 (skipped) when this machine cannot run a 32-bit x86 program.
# Usage: run_linux32.sh VASK NASM LD MAKE EXAMPLE_DIR
set -u
vask=$(realpath "$1") nasm=$2 ld=$3 make=$4 example=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$example"/*.v "$example"/*.out "$example"/Makefile "$work"/
show_assembly() { for f in "$work"/*.asm; do echo "--- $(basename "$f")"; cat -n "$f"; done; }

if ! "$make" --no-print-directory -C "$work" VASK="$vask" NASM="$nasm" LD="$ld" \
     >"$work/make.log" 2>&1; then
  echo "FAIL: the build stopped:"
  cat "$work/make.log"
  show_assembly
  exit 1
fi
if grep -q 'warning' "$work/make.log"; then
  echo "FAIL: the build warned:"
  cat "$work/make.log"
  exit 1
fi
(cd "$work" && ./countdown >/dev/null 2>&1)
if [ $? -eq 126 ]; then
  echo "skipped: this machine does not run 32-bit x86 programs"
  exit 77
fi
if ! "$make" --no-print-directory -C "$work" VASK="$vask" NASM="$nasm" LD="$ld" check; then
  for program in countdown squares; do
    diff <(cat -A "$work/$program.out") <(cd "$work" && ./$program | cat -A) >/dev/null && continue
    echo "FAIL: $program wrote other text than $program.out holds:"
    diff <(cat -A "$work/$program.out") <(cd "$work" && ./$program | cat -A)
  done
  show_assembly
  exit 1
fi
