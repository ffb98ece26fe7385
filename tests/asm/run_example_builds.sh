#!/usr/bin/env bash
# Builds the examples as a user does, with the Makefile and with the CMake
# project of examples/: each must make a .com program of every source but
# the libraries of routines (lib*.v), without a warning, and the program of
# two files, table.com, must write what table.out holds.
# Usage: run_example_builds.sh VASK NASM VASK_RUN MAKE EXAMPLES
set -u
vask=$(realpath "$1") nasm=$2 run=$(realpath "$3") make=$4 examples=$(realpath "$5")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The programs that a build must make: every source but the libraries.
wanted=$(cd "$examples" && ls -- *.v | grep -v '^lib' | sed 's/\.v$/.com/' | LC_ALL=C sort)

# check BUILD-NAME FOLDER LOG: what a build made in FOLDER, and what it said.
check() {
  local made
  made=$(cd "$2" && ls -- *.com | LC_ALL=C sort)
  [ "$made" = "$wanted" ] || fail "$1 made other programs: $(diff <(echo "$wanted") <(echo "$made"))"
  if grep -qi 'warning' "$3"; then fail "$1 warned:"; cat "$3"; fi
  "$run" "$2/table.com" >"$work/table.written" || fail "$1: table.com did not end with status 0"
  cmp -s "$examples/table.out" "$work/table.written" || fail "$1: table.com wrote other text than table.out"
}

cp -r "$examples" "$work/make"
if "$make" --no-print-directory -C "$work/make" VASK="$vask" NASM="$nasm" >"$work/make.log" 2>&1; then
  check make "$work/make" "$work/make.log"
else
  fail "make stopped:"; cat "$work/make.log"
fi

if cmake -S "$examples" -B "$work/cmake" -G Ninja -DVASK="$vask" -DNASM="$nasm" >"$work/cmake.log" 2>&1 &&
   cmake --build "$work/cmake" >>"$work/cmake.log" 2>&1; then
  check cmake "$work/cmake" "$work/cmake.log"
else
  fail "the CMake build stopped:"; cat "$work/cmake.log"
fi
exit $failed
