#!/usr/bin/env bash
# Round trip over a folder of NASM programs: each .asm/.s file that
# assembles by itself is converted by vaskify, with the files it %includes,
# the notation translated back by vask (a label prefix for each file), and
# both sides assembled with nasm -f bin from the program's folder (for the
# round trip, a copy of it); the bytes must be the same. Prints one line per program and the figures of the whole:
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
# Adds the figures of one vaskify --stats line to the totals, and prints them.
add_stats() {
  local i s j b
  read -r i s j b < <(sed -E 's/.*: [0-9]+ lines, ([0-9]+) instructions, ([0-9]+) as statements, ([0-9]+) conditional jumps, ([0-9]+) in blocks.*/\1 \2 \3 \4/' <<<"$1")
  instructions=$((instructions + ${i:-0})) statements=$((statements + ${s:-0}))
  jumps=$((jumps + ${j:-0})) blocks=$((blocks + ${b:-0}))
  file_s=$((file_s + ${s:-0})) file_i=$((file_i + ${i:-0})) file_b=$((file_b + ${b:-0})) file_j=$((file_j + ${j:-0}))
}
# Converts file into the mirror at the same place and translates it back
# there under its own name, its labels with prefix; echoes nothing, status
# 1 when a step fails.
round_trip() {
  local file=$1 target=$2 prefix=$3
  shift 3
  local stats
  stats=$("$vaskify" --stats "$@" -o "$work/file.v" "$file" 2>&1 >/dev/null) || return 1
  add_stats "$(tail -1 <<<"$stats")"
  "$vask" -q --label-prefix "$prefix" -o "$target" "$work/file.v" 2>"$work/vask.err"
}

while IFS= read -r file; do
  folder=$(dirname "$file")
  name=$(basename "$file")
  # Only programs that assemble by themselves; files that are only
  # %included go through the program that includes them.
  ( cd "$folder" && nasm -f bin -o "$work/original.bin" "$name" ) 2>/dev/null || continue
  programs=$((programs + 1))
  file_s=0 file_i=0 file_b=0 file_j=0
  # A mirror of the program's folder: the program and the files it
  # includes replaced by their round trips, each with a prefix of its own.
  rm -rf "$work/mirror" && cp -r "$folder" "$work/mirror"
  ok=true
  round_trip "$file" "$work/mirror/$name" P || ok=false
  n=0
  while IFS= read -r included; do
    [ -f "$folder/$included" ] || continue
    n=$((n + 1))
    round_trip "$folder/$included" "$work/mirror/$included" "P$n" --with "$file" || ok=false
  done < <(sed -nE 's/^[[:space:]]*%include[[:space:]]+["<'"'"']([^">'"'"']+).*/\1/p' "$file" | sort -u)
  result=different
  if $ok && ( cd "$work/mirror" && nasm -f bin -o "$work/round.bin" "$name" ) 2>"$work/nasm.err" &&
     cmp -s "$work/original.bin" "$work/round.bin"; then
    result=identical
    same=$((same + 1))
  fi
  printf '%-40s %s  (%s of %s statements, %s of %s jumps in blocks)\n' "${file#$dir/}" "$result" "$file_s" "$file_i" "$file_b" "$file_j"
done < <(find "$dir" -type f \( -name '*.asm' -o -name '*.s' \) | sort)

percent() { [ "$2" -gt 0 ] && echo "$(( (100 * $1) / $2 ))" || echo 0; }
echo "programs byte-identical: $same of $programs"
echo "instruction lines as statements: $statements of $instructions ($(percent "$statements" "$instructions") %)"
echo "conditional jumps in blocks: $blocks of $jumps ($(percent "$blocks" "$jumps") %)"
[ "$same" -eq "$programs" ]
