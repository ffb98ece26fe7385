#!/usr/bin/env bash
# A bounded fuzz run: builds the three fuzz targets with clang in its own
# build folder, seeds them, and fuzzes for a fixed time in all: a quarter of
# it the command line's file handling (seeded with fuzz/files-seeds), a sixth
# the language server (fuzz/lsp-seeds), the rest whole translations (seeded
# with the sources). Fails on any finding: a
# crash, a sanitizer report, a hang, a run that needs too much memory, or a
# violated check of a target.
# Usage: fuzz/run.sh [seconds] [build-folder]   (default: 240 build-fuzz)
# VASK_FUZZ_JOBS sets the number of fuzzing processes (default: 2).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-240}
build=${2:-build-fuzz}
jobs=${VASK_FUZZ_JOBS:-2}

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DVASK_FUZZ=ON >/dev/null
cmake --build "$build" --target vask_fuzz vask_fuzz_files vask_lsp_fuzz

# The corpus starts afresh from the fixtures on every run; the folder's own
# name keeps equal file names of different cases apart.
corpus=$build/fuzz-corpus
findings=$build/fuzz-findings
rm -rf "$corpus" "$findings"
mkdir -p "$corpus" "$findings"
for f in tests/e2e/*/*.[vV] tests/e2e/*/*.src examples/*.v fuzz/seeds/* fuzz/findings/*; do
  [ -f "$f" ] || continue
  case $(basename "$f") in README) continue ;; esac
  cp "$f" "$corpus/$(basename "$(dirname "$f")")-$(basename "$f")"
done
# Every statement form of the assembler test table, one code line each.
if [ -f tests/asm/forms.table ]; then
  awk -F ' [|] ' -v dir="$corpus" '!/^#/ && NF >= 2 {
    file = sprintf("%s/form-%03d.v", dir, NR); printf "\t%s\n", $2 > file; close(file) }' \
    tests/asm/forms.table
fi

files_corpus=$build/fuzz-files-corpus
rm -rf "$files_corpus"
cp -R fuzz/files-seeds "$files_corpus"

# fuzz TARGET CORPUS SECONDS [OPTION...]
fuzz() {
  local target=$1 corpus=$2 time=$3
  shift 3
  "$build/$target" "$corpus" -max_total_time="$time" "$@" \
    -fork="$jobs" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0 \
    -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=256 \
    -artifact_prefix="$findings/" -print_funcs=0 -print_final_stats=1
}

status=0
files_seconds=$((seconds / 4))
lsp_seconds=$((seconds / 6))
fuzz vask_fuzz "$corpus" $((seconds - files_seconds - lsp_seconds)) -dict=fuzz/vask.dict -max_len=4096 || status=$?
if [ "$status" -eq 0 ] && [ "$files_seconds" -gt 0 ]; then
  # Each fuzzing process makes its scratch folder here; those ended by the
  # time limit cannot remove theirs.
  scratch=$build/fuzz-files-scratch
  rm -rf "$scratch"
  mkdir -p "$scratch"
  TMPDIR=$(realpath "$scratch") fuzz vask_fuzz_files "$files_corpus" "$files_seconds" -max_len=1024 || status=$?
  rm -rf "$scratch"
fi

# The language server: random messages to a server with one open document.
if [ "$status" -eq 0 ] && [ "$lsp_seconds" -gt 0 ]; then
  lsp_corpus=$build/fuzz-lsp-corpus
  rm -rf "$lsp_corpus"
  cp -R fuzz/lsp-seeds "$lsp_corpus"
  fuzz vask_lsp_fuzz "$lsp_corpus" "$lsp_seconds" -max_len=4096 || status=$?
fi

if [ "$status" -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
  echo "fuzz/run.sh: findings in $findings:" >&2
  ls -l "$findings" >&2
  exit 1
fi
echo "fuzz/run.sh: no findings in $seconds seconds"
