#!/usr/bin/env bash
# What the line markers do for a reader of NASM's messages, through the real
# binary and NASM:
#   - strrev.v has a statement NASM rejects on its line 28; with --line-markers
#     NASM names that line of strrev.v, read from a file or from standard
#     input (<stdin>), whatever -o names the assembly file;
#   - with --line-comments the line NASM rejects follows "; strrev.v:28";
#   - the markers, the line comments and the kept comments change no byte of
#     any example program as NASM assembles it.
# Usage: check_line_markers.sh VASK NASM STRREV_V EXAMPLES_DIR
set -u
vask=$(realpath "$1") nasm=$2 strrev=$3 examples=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$strrev" "$work"/strrev.v
cd "$work" || exit 1

failed=0
fail() { echo "FAIL: $*"; failed=1; }
# nasm_says FILE TEXT: NASM rejects FILE, and its messages hold TEXT.
nasm_says() {
  # NASM removes its output file when it fails: give it one of its own.
  if "$nasm" -f bin -o rejected.bin "$1" 2>nasm.log; then
    fail "NASM took $1"
  elif ! grep -q -F "$2" nasm.log; then
    fail "NASM on $1 did not say '$2':"; cat nasm.log
  fi
}

"$vask" -q strrev.v || fail "vask strrev.v ended with status $?"
nasm_says STRREV.ASM "STRREV.ASM:32: error: operation size not specified"

"$vask" -q --line-markers strrev.v || fail "vask --line-markers strrev.v ended with status $?"
nasm_says STRREV.ASM "strrev.v:28: error: operation size not specified"

"$vask" -q --line-markers -o other.asm strrev.v || fail "vask -o other.asm ended with status $?"
nasm_says other.asm "strrev.v:28: error: operation size not specified"

"$vask" -q --line-markers -o from-stdin.asm - <strrev.v || fail "vask - ended with status $?"
nasm_says from-stdin.asm "<stdin>:28: error: operation size not specified"

"$vask" -q --line-comments strrev.v || fail "vask --line-comments strrev.v ended with status $?"
grep -B1 -x -F $'\tmov [found],0FFFFh' STRREV.ASM | head -1 | grep -q -x -F '; strrev.v:28' ||
  fail "the rejected line does not follow '; strrev.v:28'"

# The libraries of routines that the programs %include (lib*.v).
for library in "$examples"/lib*.v; do
  [ -f "$library" ] || continue
  base=$(basename "$library" .v)
  "$vask" -q --label-prefix "$base" -o "$base.asm" "$library" || fail "vask $base.v ended with status $?"
done

for example in "$examples"/*.v; do
  name=$(basename "$example")
  cp "$example" .
  for options in "" --line-markers --line-comments --keep-comments \
                 "--line-markers --line-comments --keep-comments"; do
    # shellcheck disable=SC2086
    "$vask" -q $options -o "with$options.asm" "$name" || fail "vask $options $name ended with status $?"
    "$nasm" -f bin -o "with$options.com" "with$options.asm" 2>nasm.log ||
      { fail "NASM rejected $name translated with '$options':"; cat nasm.log; continue; }
    [ -z "$options" ] || cmp -s with.com "with$options.com" ||
      fail "$name assembles to other bytes with '$options'"
  done
done
exit $failed
