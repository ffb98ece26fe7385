#!/usr/bin/env bash
# Runs one example program for real: the translator, then NASM, then, when the
# example has an expect file or an output file beside it, the emulator with
# that file's checks. The libraries of routines beside it (lib*.v) are
# translated first, each with its name as its label prefix, for the program
# to %include. What the program writes through DOS must be the output
# file's bytes exactly, or nothing when there is no output file.
# Usage: run_example.sh VASK NASM VASK_RUN EXAMPLE.v
set -u
vask=$(realpath "$1") nasm=$2 runner=$3 source=$4
name=$(basename "$source" .v)
expect=${source%.v}.expect
output=${source%.v}.out
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$source" "$work/$name.v"
upper=${name^^}
for library in "$(dirname "$source")"/lib*.v; do
  [ -f "$library" ] || continue
  base=$(basename "$library" .v)
  if ! "$vask" -q --label-prefix "$base" -o "$work/$base.asm" "$library" >"$work/log" 2>&1; then
    echo "FAIL: the translator stopped on $base.v:"
    cat "$work/log"
    exit 1
  fi
done
if ! (cd "$work" && "$vask" "$name") >"$work/log" 2>&1; then
  echo "FAIL: the translator stopped:"
  cat "$work/log"
  exit 1
fi
if ! "$nasm" -Werror -f bin -i "$work/" -o "$work/$upper.COM" "$work/$upper.ASM" 2>"$work/nasm.log"; then
  echo "FAIL: NASM rejected the translation:"
  cat "$work/nasm.log"
  echo "--- $upper.ASM"
  cat -n "$work/$upper.ASM"
  exit 1
fi
if [ ! -f "$expect" ] && [ ! -f "$output" ]; then
  echo "translated and assembled; no expect or output file, not run"
  exit 0
fi
checks=()
[ -f "$expect" ] && checks=(--expect "$expect")
(cd "$work" && "$runner" --output printed "${checks[@]}" "$upper.COM") 2>&1
status=$?
[ -f "$output" ] || output=/dev/null
if [ -f "$work/printed" ] && ! cmp -s "$output" "$work/printed"; then
  echo "FAIL: the program wrote other text than $(basename "$output") holds" \
       "(- expected, + written; a CR shows as ^M):"
  diff -u --label expected --label written <(cat -A "$output") <(cat -A "$work/printed") | tail -n +3
  status=1
fi
if [ $status -ne 0 ]; then
  echo "--- $upper.ASM"
  cat -n "$work/$upper.ASM"
fi
exit $status
