#!/usr/bin/env bash
# Two translated files %included into one NASM program: with a label prefix
# of their own each, it assembles; without, their generated labels clash.
# Usage: check_label_prefix.sh VASK NASM FIXTURES
set -u
vask=$(realpath "$1") nasm=$2 fixtures=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$fixtures"/main.v "$fixtures"/lib.v "$work"
cd "$work" || exit 1
status=0

"$vask" -q -o main.asm main.v && "$vask" -q -o lib.asm lib.v || exit 1
if "$nasm" -f bin -o clash.com main.asm 2>clash.log || ! grep -q "?Top0001" clash.log; then
  echo "FAIL: without prefixes NASM should reject the clashing ?Top0001:"; cat clash.log; status=1
fi

"$vask" -q --label-prefix main -o main.asm main.v && "$vask" -q --label-prefix lib -o lib.asm lib.v || exit 1
if ! "$nasm" -Werror -f bin -o prog.com main.asm 2>nasm.log; then
  echo "FAIL: NASM rejected the prefixed files:"; cat nasm.log; cat -n main.asm lib.asm; status=1
fi
for label in '?mainTop0001:' '?libEls0001:'; do
  grep -qxF "$label" main.asm lib.asm || { echo "FAIL: no label $label"; status=1; }
done
exit $status
