#!/usr/bin/env bash
# The round trip the other way: every example is translated by vask,
# converted back by vaskify and translated again (with a label prefix, so
# that the labels of the first translation stay apart); NASM must make the
# same bytes of both assembly files (of an object file, the bytes of its
# sections: its symbol table names the labels, which differ).
# Usage: check_examples.sh VASKIFY VASK EXAMPLES_DIR
set -u
vaskify=${1:?usage: check_examples.sh VASKIFY VASK EXAMPLES_DIR}
vask=${2:?}
examples=${3:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0 count=0
same_bytes() {
  if [ "$1" = bin ]; then cmp -s "$2" "$3"; return; fi
  objcopy -O binary "$2" "$2.bin" && objcopy -O binary "$3" "$3.bin" && cmp -s "$2.bin" "$3.bin"
}
for source in "$examples"/*.v "$examples"/linux32/*.v; do
  [ -e "$source" ] || continue
  format=bin
  [[ $source == */linux32/* ]] && format=elf32
  name=$(basename "$source" .v)
  count=$((count + 1))
  if "$vask" -q -o "$work/$name.asm" "$source" &&
     "$vaskify" -o "$work/$name.v" "$work/$name.asm" &&
     "$vask" -q --label-prefix P -o "$work/$name.back.asm" "$work/$name.v" &&
     nasm -f "$format" -o "$work/$name.1" "$work/$name.asm" &&
     nasm -f "$format" -o "$work/$name.2" "$work/$name.back.asm" &&
     same_bytes "$format" "$work/$name.1" "$work/$name.2"; then
    :
  else
    echo "$source: the round trip does not give the same bytes"
    faults=$((faults + 1))
  fi
done
[ "$count" -gt 0 ] || { echo "no examples under $examples"; exit 1; }
[ "$faults" -eq 0 ]
