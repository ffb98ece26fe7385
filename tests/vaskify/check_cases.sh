#!/usr/bin/env bash
# Runs every case of cases.table through the real programs: vaskify, vask
# and NASM. Prints each case that fails and why; status 1 if any did.
# Usage: check_cases.sh VASKIFY VASK TABLE
set -u
vaskify=${1:?usage: check_cases.sh VASKIFY VASK TABLE}
vask=${2:?}
table=${3:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0
trim() { sed -E 's/^[[:space:]]+//; s/[[:space:]]+$//' <<<"$1"; }
while IFS='|' read -r name assembly notation; do
  name=$(trim "$name")
  [ -z "$name" ] || [ "${name:0:1}" = "#" ] && continue
  printf '%b\n' "$(trim "$assembly")" >"$work/in.asm"
  printf '%b\n' "$(trim "$notation")" >"$work/expected.v"
  if ! "$vaskify" -o "$work/out.v" "$work/in.asm" 2>"$work/err"; then
    echo "$name: vaskify failed: $(cat "$work/err")"; faults=$((faults + 1)); continue
  fi
  if ! cmp -s "$work/expected.v" "$work/out.v"; then
    echo "$name: the notation differs:"; diff "$work/expected.v" "$work/out.v" | sed 's/^/  /'
    faults=$((faults + 1)); continue
  fi
  if ! "$vask" -q --label-prefix P -o "$work/back.asm" "$work/out.v" 2>"$work/err"; then
    echo "$name: vask failed: $(cat "$work/err")"; faults=$((faults + 1)); continue
  fi
  for side in in back; do
    nasm -f bin -dX -o "$work/$side.bin" "$work/$side.asm" 2>"$work/err" ||
      { echo "$name: nasm failed on $side.asm: $(cat "$work/err")"; faults=$((faults + 1)); continue 2; }
  done
  cmp -s "$work/in.bin" "$work/back.bin" || { echo "$name: the bytes differ"; faults=$((faults + 1)); }
done <"$table"
[ "$faults" -eq 0 ]
