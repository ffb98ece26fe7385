#!/usr/bin/env bash
# Checks that the layers of the code point one way: every #include "..."
# names a header of the file's own folder or of a folder below it.
#   - include/vask/ is the library's face, the bottom of every layer: its
#     headers include only each other, and every folder may include them.
#   - under src/, the order is base < source < translate < driver.
#   - src/testing/ holds helpers for the tests: it may include base, source
#     and translate, and only _test.cpp files may include it; a _test.cpp
#     file otherwise follows the rule of its folder.
#   - the tools over the library (fuzz/, bench/, web/, tests/ and any other
#     folder with sources) use its face: include/vask and headers of their
#     own folder, and src/testing where a test of theirs needs it. One
#     exception each: bench/micro_bench.cpp times the stages inside the
#     library one by one, as their unit tests test them, and
#     fuzz/fuzz_files.cpp drives the command line's own run; both follow a
#     unit test's rule.
#   - src/vaskify/, the converter from assembly, is a program over the
#     face: it includes its own folder and include/vask only;
#     bench/vaskify_bench.cpp, its benchmark, includes it too.
#   - lsp/ is the language server, a tool too; its benchmark and its fuzz
#     target (bench/lsp_bench.cpp, fuzz/lsp_fuzz.cpp) include its headers.
# Prints every include that breaks the rule, as FILE:LINE: #include "...".
# Usage: check_includes.sh ROOT
set -u
root=${1:?usage: check_includes.sh ROOT}
cd "$root" || exit 2

# The folders below each folder (its own included), as the first part of an include.
allowed_base="vask base"
allowed_source="vask base source"
allowed_translate="vask base source translate"
allowed_driver="vask base source translate driver"
allowed_testing="vask base source translate testing"
allowed_unit_test="vask base source translate driver testing"
allowed_face="vask"
allowed_tool="vask testing"
allowed_vaskify="vask vaskify"
allowed_lsp_tool="vask lsp"

# The folders a file may include from.
allowed_for() {
  local file=$1
  case $file in
    include/vask/*) echo "$allowed_face"; return ;;
    bench/micro_bench.cpp | fuzz/fuzz_files.cpp) echo "$allowed_unit_test"; return ;;
    bench/vaskify_bench.cpp) echo "$allowed_vaskify"; return ;;
    bench/lsp_bench.cpp | fuzz/lsp_fuzz.cpp) echo "$allowed_lsp_tool"; return ;;
    src/*/*) ;;
    *) echo "$allowed_tool"; return ;;
  esac
  local folder=${file#src/}
  folder=${folder%%/*}
  local allowed
  case $folder in
    base) allowed=$allowed_base ;;
    source) allowed=$allowed_source ;;
    translate) allowed=$allowed_translate ;;
    driver) allowed=$allowed_driver ;;
    testing) allowed=$allowed_testing ;;
    vaskify) allowed=$allowed_vaskify ;;
    *) return ;;  # a folder of no layer: every include of it is reported
  esac
  case $file in
    *_test.cpp) allowed="$allowed testing" ;;
  esac
  echo "$allowed"
}

faults=0
# Every source of the tree but the build folders and the layer check's own broken tree.
files=$(find . \( -path ./build -o -path './build-*' -o -path ./tests/layers/upward -o -path ./.git -o -path '*/node_modules' \) -prune \
          -o -type f \( -name '*.h' -o -name '*.cpp' \) -print | sed 's#^\./##' | sort)
[ -n "$files" ] || { echo "no sources under $root"; exit 2; }
for file in $files; do
  allowed=" $(allowed_for "$file") "
  while IFS= read -r hit; do
    line=${hit%%:*}
    text=${hit#*:}
    header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$text")
    target=${header%%/*}
    # A header named without a folder must be one of the file's own folder.
    [ "$target" = "$header" ] && [ -f "$(dirname "$file")/$header" ] && continue
    case $allowed in
      *" $target "*) ;;
      *)
        echo "$file:$line: $text"
        faults=$((faults + 1))
        ;;
    esac
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
done

if [ $faults -ne 0 ]; then
  echo "$faults includes break the layers (include/vask < base < source < translate < driver;"
  echo "the tools over the library include only include/vask; src/testing from tests only)"
  exit 1
fi
echo "every include points down or sideways"
