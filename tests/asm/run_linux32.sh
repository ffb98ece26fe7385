#!/usr/bin/env bash
# Builds the 32-bit Linux example with its own Makefile (vask, NASM with DWARF
# line information, the GNU linker), runs it and compares what it writes with
# the output file beside it: "make check" in a copy of the example's folder.
# Exits 77 (skipped) when this machine cannot run a 32-bit x86 program.
# Usage: run_linux32.sh VASK NASM LD MAKE EXAMPLE_DIR
set -u
vask=$(realpath "$1") nasm=$2 ld=$3 make=$4 example=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$example"/countdown.v "$example"/countdown.out "$example"/Makefile "$work"/

if ! "$make" --no-print-directory -C "$work" VASK="$vask" NASM="$nasm" LD="$ld" countdown \
     >"$work/make.log" 2>&1; then
  echo "FAIL: the build stopped:"
  cat "$work/make.log"
  [ -f "$work/COUNTDOWN.ASM" ] && { echo "--- COUNTDOWN.ASM"; cat -n "$work/COUNTDOWN.ASM"; }
  exit 1
fi
(cd "$work" && ./countdown >/dev/null 2>&1)
if [ $? -eq 126 ]; then
  echo "skipped: this machine does not run 32-bit x86 programs"
  exit 77
fi
if ! "$make" --no-print-directory -C "$work" VASK="$vask" NASM="$nasm" LD="$ld" check; then
  echo "FAIL: countdown wrote other text than countdown.out holds:"
  diff <(cat -A "$work/countdown.out") <(cd "$work" && ./countdown | cat -A)
  echo "--- COUNTDOWN.ASM"
  cat -n "$work/COUNTDOWN.ASM"
  exit 1
fi
