#!/usr/bin/env bash
# Translates every row of the forms table alone and has NASM assemble it; a row
# with a reason must still be rejected by NASM. Prints every failing row.
# Usage: check_forms.sh VASK NASM TABLE
set -u
vask=$(realpath "$1") nasm=$2 table=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

trim() { local s=$1; s=${s#"${s%%[![:space:]]*}"}; printf '%s' "${s%"${s##*[![:space:]]}"}"; }

# Prints why one row fails, nothing when it passes.
check_row() {
  local bits=$1 code=$2 line=$3 why=$4
  printf 'bits %s;\ntarget:\n %s\n' "$bits" "$code" >"$work/t.v"
  rm -f "$work/T.ASM" "$work/T.BIN"
  if ! (cd "$work" && "$vask" t) >"$work/log" 2>&1; then
    echo "the translator stopped: $(grep error "$work/log")"
    return
  fi
  local found=0 text
  while IFS= read -r text; do
    [ "$(trim "$text")" = "$line" ] && found=1
  done <"$work/T.ASM"
  if [ $found = 0 ]; then
    echo "no line \"$line\" in the translation:"
    sed 's/^/    /' "$work/T.ASM"
    return
  fi
  if "$nasm" -Werror -f bin -o "$work/T.BIN" "$work/T.ASM" >"$work/nasm.log" 2>&1; then
    [ -n "$why" ] && echo "NASM now accepts it: take the reason out of the table"
  elif [ -z "$why" ]; then
    echo "NASM rejected it: $(head -3 "$work/nasm.log")"
    sed 's/^/    /' "$work/T.ASM"
  fi
}

rows=0 failures=0 rejected=0 lineno=0
while IFS= read -r entry || [ -n "$entry" ]; do
  lineno=$((lineno + 1))
  case $entry in '' | '#'*) continue ;; esac
  bits=${entry%% | *}; rest=${entry#* | }
  code=${rest%% | *}; rest=${rest#"$code"}; rest=${rest# | }
  line=${rest%% | *}; why=${rest#"$line"}; why=${why# | }
  line=$(trim "$line")
  rows=$((rows + 1))
  [ -n "$why" ] && rejected=$((rejected + 1))
  problem=$(check_row "$bits" "$code" "$line" "$why")
  if [ -n "$problem" ]; then
    failures=$((failures + 1))
    echo "FAIL $table:$lineno: $code"
    echo "$problem" | sed 's/^/  /'
  fi
done <"$table"

echo "$rows forms: $((rows - failures)) as expected ($rejected of them rejected by NASM, with reason), $failures failed"
[ "$rows" -gt 0 ] && [ "$failures" = 0 ]
