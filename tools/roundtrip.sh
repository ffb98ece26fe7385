#!/usr/bin/env bash
# Round trip over a folder of NASM programs: each .asm/.s file is converted
# by vaskify, the notation translated back by vask, and both sides
# assembled with nasm -f bin from the program's own folder; the bytes must
# be the same. Prints one line per program and the figures of the whole:
# programs byte-identical, instruction lines written as statements,
# conditional jumps absorbed into blocks. Exit status 1 when a program differs.
# Usage: tools/roundtrip.sh DIR [BUILD_DIR]
set -u
dir=${1:?usage: roundtrip.sh DIR [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${2:-$root/build}" && pwd)
vaskify=$build/vaskify
vask=$build/vask
for tool in "$vaskify" "$vask"; do
  [ -x "$tool" ] || { echo "roundtrip: $tool not built"; exit 2; }
done
command -v nasm >/dev/null || { echo "roundtrip: nasm not found"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

programs=0 same=0 instructions=0 statements=0 jumps=0 blocks=0
while IFS= read -r file; do
  folder=$(dirname "$file")
  name=$(basename "$file")
  # Only programs that assemble by themselves; files that are only
  # %included go through the program that includes them.
  ( cd "$folder" && nasm -f bin -o "$work/original.bin" "$name" ) 2>/dev/null || continue
  programs=$((programs + 1))
  converted=$work/program.v
  translated=$work/program.asm
  stats=$("$vaskify" --stats -o "$converted" "$file" 2>&1 >/dev/null | tail -1)
  result=different
  if "$vask" -q --label-prefix P -o "$translated" "$converted" 2>"$work/vask.err" &&
     ( cd "$folder" && nasm -f bin -I"$folder/" -o "$work/round.bin" "$translated" ) 2>"$work/nasm.err" &&
     cmp -s "$work/original.bin" "$work/round.bin"; then
    result=identical
    same=$((same + 1))
  fi
  read -r i s j b < <(sed -E 's/.*: [0-9]+ lines, ([0-9]+) instructions, ([0-9]+) as statements, ([0-9]+) conditional jumps, ([0-9]+) in blocks.*/\1 \2 \3 \4/' <<<"$stats")
  instructions=$((instructions + ${i:-0})) statements=$((statements + ${s:-0}))
  jumps=$((jumps + ${j:-0})) blocks=$((blocks + ${b:-0}))
  printf '%-40s %s  (%s of %s statements, %s of %s jumps in blocks)\n' "${file#$dir/}" "$result" "$s" "$i" "$b" "$j"
done < <(find "$dir" -type f \( -name '*.asm' -o -name '*.s' \) | sort)

percent() { [ "$2" -gt 0 ] && echo "$(( (100 * $1) / $2 ))" || echo 0; }
echo "programs byte-identical: $same of $programs"
echo "instruction lines as statements: $statements of $instructions ($(percent "$statements" "$instructions") %)"
echo "conditional jumps in blocks: $blocks of $jumps ($(percent "$blocks" "$jumps") %)"
[ "$same" -eq "$programs" ]
