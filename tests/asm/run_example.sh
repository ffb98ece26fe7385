#!/usr/bin/env bash
# Runs one example program for real: the translator, then NASM, then, when the
# example has an expect file beside it, the emulator with that file's checks.
# Usage: run_example.sh VASK NASM COM_RUNNER EXAMPLE.v
set -u
vask=$(realpath "$1") nasm=$2 runner=$3 source=$4
name=$(basename "$source" .v)
expect=${source%.v}.expect
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$source" "$work/$name.v"
upper=${name^^}
if ! (cd "$work" && "$vask" "$name") >"$work/log" 2>&1; then
  echo "FAIL: the translator stopped:"
  cat "$work/log"
  exit 1
fi
if ! "$nasm" -Werror -f bin -o "$work/$upper.COM" "$work/$upper.ASM" 2>"$work/nasm.log"; then
  echo "FAIL: NASM rejected the translation:"
  cat "$work/nasm.log"
  echo "--- $upper.ASM"
  cat -n "$work/$upper.ASM"
  exit 1
fi
[ -f "$expect" ] || { echo "translated and assembled; no expect file, not run"; exit 0; }
if ! "$runner" "$work/$upper.COM" "$expect"; then
  echo "--- $upper.ASM"
  cat -n "$work/$upper.ASM"
  exit 1
fi
