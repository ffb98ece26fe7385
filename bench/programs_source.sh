#!/usr/bin/env bash
# Writes a benchmark source made of real programs: the examples and the
# programs of the test suite, one after another, repeated to the size.
#
#   bench/programs_source.sh BYTES FILE VASK
#
# Only programs that translate completely, also forty times in a row, are
# taken (no error, no block left open that the next copy would nest in).
# Prints the bytes and physical lines written, as the generator does.
set -euo pipefail
target=$1
out=$2
vask=$(realpath "$3")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

: >"$work/unit"
for f in "$root"/examples/*.v "$root"/tests/e2e/*/*.v "$root"/tests/asm/fixtures/*.v; do
  for _ in $(seq 40); do cat "$f"; echo; done >"$work/T.V"
  if (cd "$work" && "$vask" T >/dev/null 2>&1); then
    cat "$f" >>"$work/unit"
    echo >>"$work/unit"
  fi
done
unit_bytes=$(stat -c %s "$work/unit")
[ "$unit_bytes" -gt 0 ] || { echo "no program translates" >&2; exit 1; }
copies=$(( (target + unit_bytes - 1) / unit_bytes ))
# Doubling, so that a source of any size is written in a few steps.
cp "$work/unit" "$work/block"
: >"$out"
while [ "$copies" -gt 0 ]; do
  [ $((copies & 1)) -eq 1 ] && cat "$work/block" >>"$out"
  copies=$((copies >> 1))
  [ "$copies" -gt 0 ] && cat "$work/block" "$work/block" >"$work/next" && mv "$work/next" "$work/block"
done
echo "$(stat -c %s "$out") $(wc -l <"$out")"
