#!/usr/bin/env bash
# Has NASM assemble the translation of every example row of the notation
# reference (the tables headed "Statement | Becomes"): a row whose third
# cell says "NASM rejects it" must be rejected by NASM, every other row that
# translates must be taken. The symbols a row names are defined as labels
# after it, so that only the form is judged. Prints every row that says
# otherwise.
# Usage: check_notation_nasm.sh VASK NASM NOTATION.md
set -u
vask=$(realpath "$1") nasm=$2 page=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0 rows=0

# One row a line: LINE<TAB>STATEMENT<TAB>REJECTED (1 or 0).
awk -F'|' '
  /^\| *Statement *\| *Becomes *\|/ { table = 1; next }
  table && !/^\|/ { table = 0 }
  table && /^\|[ -]*\|/ { next }
  table {
    statement = $2
    if (match(statement, /`[^`]*`/) == 0) next
    statement = substr(statement, RSTART + 1, RLENGTH - 2)
    printf "%d\t%s\t%d\n", NR, statement, ($4 ~ /NASM rejects it/)
  }' "$page" >rows

while IFS=$'\t' read -r line statement rejected; do
  printf 'bits 16;\n %s\n' "$statement" >row.v
  "$vask" -q -o row.asm row.v 2>/dev/null || continue  # an error row, or one that needs a block
  rows=$((rows + 1))
  "$nasm" -f bin -o row.bin row.asm 2>nasm.log
  sed -n "s/.*symbol \`\(.*\)' not defined.*/\1:/p" nasm.log | sort -u >>row.asm
  "$nasm" -f bin -o row.bin row.asm 2>nasm.log
  errors=$(grep ': error: ' nasm.log)
  if [ "$rejected" = 1 ] && [ -z "$errors" ]; then
    echo "FAIL: line $line: NASM takes '$statement', which the page marks as rejected"; failed=1
  elif [ "$rejected" = 0 ] && [ -n "$errors" ]; then
    echo "FAIL: line $line: NASM rejects '$statement', unmarked: $errors"; failed=1
  fi
done <rows
[ "$rows" -gt 100 ] || { echo "FAIL: only $rows rows found in $page"; failed=1; }
exit $failed
