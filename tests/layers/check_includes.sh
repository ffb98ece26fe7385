#!/usr/bin/env bash
# Checks that the layers of the code point one way: every #include "..." of
# src/ and include/ names a header of the file's own folder or of a folder
# below it, in the order base < source < translate < driver.
#   - include/vask/ is the library's public face: its headers may include
#     base, source and translate; of the files under src/, translate's top
#     file (translation.cpp), the outline's recorder, translate's tests and
#     driver may include it.
#   - src/testing/ holds helpers for the tests: it may include base, source
#     and translate, and only _test.cpp files may include it.
#   - a _test.cpp file follows the rule of its folder, and may include src/testing.
#   - lsp/, the language server, includes only include/vask and its own headers.
# Prints every include that breaks the rule, as FILE:LINE: #include "...".
# Usage: check_includes.sh ROOT
set -u
root=${1:?usage: check_includes.sh ROOT}
cd "$root" || exit 2

# The folders below each folder (its own included), as the first part of an include.
allowed_base="base"
allowed_source="base source"
allowed_translate="base source translate"
allowed_driver="base source translate driver vask"
allowed_testing="base source translate testing"
allowed_vask="base source translate vask"

# The folders a file may include from: its folder's, with the exceptions above.
allowed_for() {
  local file=$1 folder
  case $file in
    include/vask/*) echo "$allowed_vask"; return ;;
    lsp/*) echo "vask"; return ;;  # the language server: the public face only
    src/*/*) folder=${file#src/}; folder=${folder%%/*} ;;
    *) return ;;
  esac
  local allowed
  case $folder in
    base) allowed=$allowed_base ;;
    source) allowed=$allowed_source ;;
    translate) allowed=$allowed_translate ;;
    driver) allowed=$allowed_driver ;;
    testing) allowed=$allowed_testing ;;
    *) return ;;  # a folder of no layer: every include of it is reported
  esac
  case $file in
    src/translate/translation.cpp | src/translate/outline_recorder.* | src/translate/*_test.cpp) allowed="$allowed vask" ;;
  esac
  case $file in
    *_test.cpp) allowed="$allowed testing" ;;
  esac
  echo "$allowed"
}

faults=0
roots=(src include)
[ -d lsp ] && roots+=(lsp)
files=$(find "${roots[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
[ -n "$files" ] || { echo "no sources under $root/src and $root/include"; exit 2; }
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
  echo "$faults includes break the layers (base < source < translate < driver;"
  echo "include/vask from translation.cpp, translate's tests and driver; src/testing from tests only)"
  exit 1
fi
echo "every include of src/ and include/ points down or sideways"
