#!/usr/bin/env bash
# Runs vask -W over every program of the repository that is not written to
# show a trap: the examples, the sources of the end-to-end cases, the
# assembler test fixtures and every row of the statement-form table. The
# warnings given must be exactly those that expected.txt lists, so a new
# warning that fires on a correct program (a false warning) fails here, and so
# does a listed one that is no longer given. The documentation's examples are
# checked by doc_examples, which reads their expected warnings from the pages.
# Usage: check_warnings.sh VASK REPOSITORY_ROOT EXPECTED_LIST
set -u
vask=$(realpath "$1") root=$2 expected=$(realpath "$3")
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
cd "$root" || exit 1

# The warnings of one source, as FILE:LINE: warning: TEXT lines.
warnings_of() { "$vask" -q -W -X gnu -o - "$1" 2>&1 >/dev/null | grep ': warning: '; }

{
  for source in examples/*.v examples/linux32/*.v tests/asm/fixtures/*.v; do
    warnings_of "$source"
  done
  find tests/e2e -type f \
       ! -name args ! -name setup ! -name cwd ! -name status ! -name stdout ! -name stderr \
       ! -name '*.expect' ! -name '*.absent' ! -iname '*.asm' -print0 | sort -z |
    while IFS= read -r -d '' source; do warnings_of "$source"; done
  # Each row of the form table, in the source the form test wraps it in.
  grep -n '^[0-9]* | ' tests/asm/forms.table | while IFS= read -r row; do
    number=${row%%:*} row=${row#*:}
    bits=${row%% | *} code=${row#* | } code=${code%% | *}
    printf 'bits %s;\ntarget:\n %s\n' "$bits" "$code" |
      "$vask" -q -W -X gnu -o - - 2>&1 >/dev/null | grep ': warning: ' |
      sed "s|^<stdin>:[0-9]*:|tests/asm/forms.table:$number:|"
  done
} >"$actual"

if ! diff <(grep -v -e '^#' -e '^$' "$expected") "$actual" >/dev/null; then
  echo "FAIL: the warnings differ from $3 (< listed there, > given now):"
  diff <(grep -v -e '^#' -e '^$' "$expected") "$actual"
  exit 1
fi
echo "$(wc -l <"$actual") warnings, all of them listed"
