#!/usr/bin/env bash
# The round trip the other way: every example is translated by vask (with
# a label prefix of its own, as the examples' Makefile does), converted back
# by vaskify and translated again (prefix R and its name); NASM must make
# the same bytes of both translations of each program that assembles. The
# files an example takes in with %include are converted and translated
# beside it. Of an object file the bytes of its sections count: its symbol
# table names the labels, which differ.
# Usage: check_examples.sh VASKIFY VASK EXAMPLES_DIR
set -u
vaskify=${1:?usage: check_examples.sh VASKIFY VASK EXAMPLES_DIR}
vask=${2:?}
examples=${3:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
same_bytes() {
  if [ "$1" = bin ]; then cmp -s "$2" "$3"; return; fi
  objcopy -O binary "$2" "$2.bin" && objcopy -O binary "$3" "$3.bin" && cmp -s "$2.bin" "$3.bin"
}
faults=0 count=0
for folder in "$examples" "$examples"/linux32; do
  format=bin
  [ "$folder" = "$examples/linux32" ] && format=elf32
  rm -rf "$work/first" "$work/back" && mkdir -p "$work/first" "$work/back"
  for source in "$folder"/*.v; do
    name=$(basename "$source" .v)
    "$vask" -q --label-prefix "$name" -o "$work/first/$name.asm" "$source" || { echo "$source: vask failed"; faults=$((faults + 1)); }
  done
  for asm in "$work"/first/*.asm; do
    name=$(basename "$asm" .asm)
    others=()
    for other in "$work"/first/*.asm; do [ "$other" = "$asm" ] || others+=(--with "$other"); done
    "$vaskify" "${others[@]}" -o "$work/$name.v" "$asm" &&
      "$vask" -q --label-prefix "R$name" -o "$work/back/$name.asm" "$work/$name.v" ||
      { echo "$asm: the conversion back fails"; faults=$((faults + 1)); }
  done
  for asm in "$work"/first/*.asm; do
    name=$(basename "$asm" .asm)
    # Only the programs: a file that is only taken in does not assemble alone.
    ( cd "$work/first" && nasm -f "$format" -o "$work/$name.1" "$name.asm" ) 2>/dev/null || continue
    count=$((count + 1))
    if ! ( cd "$work/back" && nasm -f "$format" -o "$work/$name.2" "$name.asm" ) ||
       ! same_bytes "$format" "$work/$name.1" "$work/$name.2"; then
      echo "$folder/$name.v: the round trip does not give the same bytes"
      faults=$((faults + 1))
    fi
  done
done
[ "$count" -gt 0 ] || { echo "no examples under $examples"; exit 1; }
[ "$faults" -eq 0 ]
