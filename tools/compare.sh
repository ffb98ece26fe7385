#!/usr/bin/env bash
# Runs two vask binaries on the same sources and reports every difference in
# the assembly file, the console output or the exit status. For changes that
# must leave the tool's behaviour as it was: keep a binary of the commit you
# start from and compare against it.
#
#   tools/compare.sh [--accept-fixes] OLD_VASK NEW_VASK [GENERATED_MB]
#
# --accept-fixes: OLD_VASK is a build from before the fixes of the issues
# that changed the plain run, and the differences they make are listed and
# accepted: the banner's code-page-437 bytes that the C locale now shows as
# ASCII; a block still open when the source ends (error 06 in place of a
# complete run, the assembly file the same); and a statement cut off by the
# end of the source (error 02 in place of a complete run or of error 06,
# the assembly file the same). Any other difference counts.
#
# The sources: every file of tests/e2e, examples/, fuzz/seeds and
# tests/asm/fixtures, every fenced block of docs/*.md and README.md, each of
# them also with CR LF line ends and cut short at a few places, and sources
# made by the benchmark's generator (GENERATED_MB in all, default 4, over
# several seeds; needs build/bench/bench_generate).
set -euo pipefail
accept_fixes=0
if [ "${1:-}" = --accept-fixes ]; then
  accept_fixes=1
  shift
fi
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
# The old run's banner as the new one writes it in the C locale.
ascii_banner() { LC_ALL=C sed -i '1,4y/\xdc\xdb\xb3\xdf/=||=/' "$1/stdout"; }
# The error that the end of the source now raises, "06: block not closed"
# or "02: statement not finished", as "NN at line N", when the new run
# differs from the old one by that error alone: the same assembly file, and
# the old run's console with the error after it, without its "processed"
# line (a complete run) or its own error 06 (a statement cut off inside an
# open block).
end_error() {  # end_error OLD_DIR NEW_DIR
  local o=$1 n=$2 number words line old_error=
  case $(cat "$n/status") in
    6) number=06 words='block not closed' ;;
    2) number=02 words='statement not finished' ;;
    *) return 1 ;;
  esac
  cmp -s "$o/T.ASM" "$n/T.ASM" || return 1
  line=$(sed -n "s/^error $number: $words at or near line \\([0-9]*\\)\$/\\1/p" "$n/stderr")
  [ -n "$line" ] || return 1
  case $(cat "$o/status") in
    0)
      [ "$(tail -n 2 "$o/stdout" | head -n 1)" = "" ] && tail -n 1 "$o/stdout" | grep -q '^processed [0-9]* lines$' || return 1
      cmp -s <(head -c -"$(tail -n 2 "$o/stdout" | wc -c)" "$o/stdout") "$n/stdout" || return 1 ;;
    6)
      [ $number = 02 ] || return 1
      old_error=$(grep -c '^error 06: block not closed at or near line [0-9]*$' "$o/stderr") || return 1
      cmp -s "$o/stdout" "$n/stdout" || return 1 ;;
    *) return 1 ;;
  esac
  # The old console's errors without the error 06 that the new one replaces.
  local old_console
  old_console=$(if [ -n "$old_error" ]; then head -c -"$(($(tail -n 2 "$o/stderr" | wc -c) + 1))" "$o/stderr"; else cat "$o/stderr"; fi; echo x)
  cmp -s <(printf '%s' "${old_console%x}"; printf '\nerror %s: %s at or near line %s\n\n' "$number" "$words" "$line") \
    "$n/stderr" || return 1
  echo "$number at line $line"
}
differ=0
fixed=0
count=0
for f in "$work"/in/*.src; do
  count=$((count + 1))
  run "$old" "$f" "$work/old"
  run "$new" "$f" "$work/new"
  [ $accept_fixes -eq 1 ] && ascii_banner "$work/old"
  if [ $accept_fixes -eq 1 ] && error=$(end_error "$work/old" "$work/new"); then
    fixed=$((fixed + 1))
    echo "fixed: $(basename "$f"): the end of the source, error $error"
  elif ! diff -r -q "$work/old" "$work/new" >/dev/null; then
    differ=$((differ + 1))
    echo "differs: $(basename "$f")"
    diff -r "$work/old" "$work/new" | head -10 || true
    cp "$f" "${TMPDIR:-/tmp}/vask-differs-$(basename "$f")"
  fi
  rm -rf "$work/old" "$work/new"
done
if [ $accept_fixes -eq 1 ]; then
  echo "$count sources compared, $differ differ, $fixed differ by an error at the end of the source"
else
  echo "$count sources compared, $differ differ"
fi
[ "$differ" -eq 0 ]
