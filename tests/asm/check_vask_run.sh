#!/usr/bin/env bash
# vask-run as a user meets it: what the program writes on standard output,
# the program's exit status as its own, a service it does not serve named
# with status 125, and its command line.
# Usage: check_vask_run.sh VASK NASM VASK_RUN FIXTURES
set -u
vask=$(realpath "$1") nasm=$2 run=$(realpath "$3") fixtures=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0
for name in printed status interrupt; do
  "$vask" -q -o $name.asm "$fixtures/$name.v" && "$nasm" -f bin -o $name.com $name.asm || exit 1
done

# ARGS | STATUS | STDOUT (printf %b; "~TEXT": a text it must hold) | a text
# that STDERR must hold ("" for nothing written)
while IFS='|' read -r args status stdout stderr; do
  # shellcheck disable=SC2086
  "$run" $args >out 2>err
  rc=$?
  [ "$rc" = "$status" ] || { echo "FAIL: vask-run $args: status $rc, expected $status"; failed=1; }
  if [ "${stdout#\~}" != "$stdout" ]; then
    grep -qF -- "${stdout#\~}" out || { echo "FAIL: vask-run $args: standard output lacks '${stdout#\~}'"; failed=1; }
  elif ! cmp -s out <(printf '%b' "$stdout"); then
    echo "FAIL: vask-run $args wrote $(printf '%q' "$(cat -A out)"), expected $(printf '%q' "$stdout")"; failed=1
  fi
  if [ -z "$stderr" ]; then
    [ -s err ] && { echo "FAIL: vask-run $args wrote on standard error:"; cat err; failed=1; }
  else
    grep -qF -- "$stderr" err || { echo "FAIL: vask-run $args: standard error lacks '$stderr':"; cat err; failed=1; }
  fi
done <<'TABLE'
printed.com|0|>Hello!\r\n|
status.com|3||
-v status.com|3||vask-run: status.com ended with status 3 at ip=0105 after 2 instructions, 0 bytes written
-o out.txt printed.com|0||
interrupt.com|125||vask-run: interrupt.com: interrupt 21h function 30h is not served (vask-run serves int 20h and int 21h functions 02h, 09h and 4Ch) at ip=0104
--steps 1 printed.com|125||vask-run: printed.com: step limit of 1 instructions reached
--help|0|~usage: vask-run [OPTIONS] PROGRAM.COM|
--version|0|~vask-run 1.04|
|125||vask-run: no program given
printed.com status.com|125||vask-run: one program at a time
--frob printed.com|125||vask-run: unknown option '--frob'
nosuch.com|125||vask-run: cannot read nosuch.com
TABLE
cmp -s out.txt <(printf '>Hello!\r\n') || { echo "FAIL: -o out.txt holds $(printf '%q' "$(cat out.txt)")"; failed=1; }
exit $failed
