#!/usr/bin/env bash
# Runs two vask binaries on the same sources and reports every difference in
# the assembly file, the console output or the exit status. For changes that
# must leave the tool's behaviour as it was: keep a binary of the commit you
# start from and compare against it.
#
#   tools/compare.sh OLD_VASK NEW_VASK [GENERATED_MB]
#
# The sources: every file of tests/e2e, examples/, fuzz/seeds and
# tests/asm/fixtures, every fenced block of docs/*.md and README.md, each of
# them also with CR LF line ends and cut short at a few places, and sources
# made by the benchmark's generator (GENERATED_MB in all, default 4, over
# several seeds; needs build/bench/bench_generate).
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
generated_mb=${3:-4}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in"

n=0
add() { n=$((n + 1)); cp "$1" "$work/in/$n.src"; }
while IFS= read -r -d '' f; do add "$f"; done < <(
  find "$root/tests/e2e" "$root/examples" "$root/fuzz/seeds" "$root/tests/asm/fixtures" \
    -type f -size -2M ! -name '*.expect' -print0 2>/dev/null)
# Fenced blocks of the docs.
for doc in "$root"/docs/*.md "$root/README.md"; do
  awk -v dir="$work/in" -v base="doc$RANDOM" '
    /^```/ { if (open) { close(file); open = 0 } else { open = 1; k++; file = dir "/" base "_" k ".src" } next }
    open { print > file }' "$doc"
done
# Variants: CR LF line ends, and each source cut short.
for f in "$work"/in/*.src; do
  sed 's/$/\r/' "$f" >"${f%.src}_crlf.src"
  size=$(stat -c %s "$f")
  for cut in 7 61 313; do
    [ "$size" -gt "$cut" ] && head -c $((size * cut / 1000 + cut)) "$f" >"${f%.src}_cut$cut.src"
  done
done
generate=$root/build/bench/bench_generate
if [ -x "$generate" ] && [ "$generated_mb" -gt 0 ]; then
  for seed in 1 2 3 4; do
    "$generate" $((generated_mb * 250000)) "$work/in/gen$seed.src" "$seed" >/dev/null
  done
fi

run() {  # run BINARY SOURCE OUTDIR: the source as T.V, the console and status beside it
  mkdir -p "$3"
  cp "$2" "$3/T.V"
  (cd "$3" && LC_ALL=C "$1" T >stdout 2>stderr; echo $? >status) || true
  rm -f "$3/T.V"
}
differ=0
count=0
for f in "$work"/in/*.src; do
  count=$((count + 1))
  run "$old" "$f" "$work/old"
  run "$new" "$f" "$work/new"
  if ! diff -r -q "$work/old" "$work/new" >/dev/null; then
    differ=$((differ + 1))
    echo "differs: $(basename "$f")"
    diff -r "$work/old" "$work/new" | head -10
    cp "$f" "${TMPDIR:-/tmp}/vask-differs-$(basename "$f")"
  fi
  rm -rf "$work/old" "$work/new"
done
echo "$count sources compared, $differ differ"
[ "$differ" -eq 0 ]
