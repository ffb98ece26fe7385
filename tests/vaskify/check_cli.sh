#!/usr/bin/env bash
# The command line of vaskify as a user meets it: help, version, standard
# input and output, -o, the report, the notes of -W, and the errors.
# Usage: check_cli.sh VASKIFY
set -u
vaskify=${1:?usage: check_cli.sh VASKIFY}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0
fail() { echo "$1"; faults=$((faults + 1)); }
"$vaskify" -h | grep -q '^usage: vaskify' || fail "-h shows no usage"
"$vaskify" --version | grep -q '^vaskify [0-9]' || fail "--version shows no version"
[ "$(printf '\tmov ax,bx\n' | "$vaskify" -)" = "$(printf '\tax=bx;')" ] || fail "- does not read standard input"
printf '\tinc ax\n' >"$work/a.asm"
"$vaskify" -o "$work/a.v" "$work/a.asm" && [ "$(cat "$work/a.v")" = "$(printf '\tax+;')" ] || fail "-o does not write the file"
stats=$(printf '\tcmp ax,1\n\tjne s\n\tinc bx\ns:\n\tjz s2\ns2:\ns2b: dw s2\n' | "$vaskify" --stats - 2>&1 >/dev/null)
[ "$stats" = "-: 7 lines, 4 instructions, 4 as statements, 2 conditional jumps, 1 in blocks, 1 lines plain" ] ||
  fail "--stats reports: $stats"
note=$(printf '\tjz s\n\tinc ax\ns:\n\tjmp s\n' | "$vaskify" -W - 2>&1 >/dev/null)
[ "$note" = "-:1: warning: jump to s stays a jump: label s is used 2 times, also outside the block" ] || fail "-W notes: $note"
"$vaskify" "$work/missing.asm" 2>"$work/err" && fail "a missing file is no error"
grep -q "missing.asm:0: error: cannot open the file" "$work/err" || fail "missing file: $(cat "$work/err")"
printf '\tdb %0300d\n' 0 >"$work/long.asm"
"$vaskify" "$work/long.asm" >/dev/null 2>"$work/err" && fail "a line too long for vask is no error"
grep -q "long.asm:1: error: line of" "$work/err" || fail "long line: $(cat "$work/err")"
printf '\tjz x\n\tinc ax\nx:\n' >"$work/part.inc"
printf '%%include "part.inc"\n\tdw x\n' >"$work/main.asm"
[ "$("$vaskify" --with "$work/main.asm" "$work/part.inc" | head -1)" = "$(printf '\t==x;')" ] ||
  fail "--with does not count the labels the including file uses"
printf '\tinc ax\n\tdb 1\0\n' >"$work/nul.asm"
out=$("$vaskify" "$work/nul.asm" 2>"$work/err") && fail "a NUL byte is no error"
grep -q "nul.asm:2: error: a NUL byte" "$work/err" || fail "NUL byte: $(cat "$work/err")"
[ "$out" = "$(printf '\tax+;')" ] || fail "the lines before an error are not written: $out"
"$vaskify" --bogus 2>/dev/null && fail "an unknown option is no error"
"$vaskify" 2>/dev/null && fail "no FILE is no error"
[ "$faults" -eq 0 ]
