#!/usr/bin/env bash
# Runs the Vim checks of check_vim.vim in Vim's batch mode with editors/vim
# on the runtime path.
# Usage: check_vim.sh syntax | compiler-gnu VASK | compiler-default VASK
set -u
here=$(cd "$(dirname "$0")" && pwd)
check=$1
vask=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A source whose line 3 holds a syntax error, one whose line 2 draws a
# warning; vask on the PATH for :make.
printf ' ax=bx;\n\\ a comment\n ax=bx,cx;\n' >"$work/prog.v"
printf '\\ a comment\n\tax**bx;\n' >"$work/warn.v"
if [ -n "$vask" ]; then
  mkdir "$work/bin" && ln -s "$(realpath "$vask")" "$work/bin/vask"
  # The default form as a terminal shows it, the console lines in order.
  (cd "$work" && script -qec "$work/bin/vask prog.v" /dev/null | tr -d '\r' >default.out)
  (cd "$work" && script -qec "$work/bin/vask -W warn.v" /dev/null | tr -d '\r' >warn-default.out)
fi

cd "$work" && PATH="$work/bin:$PATH" vim -es -N -u NONE -i NONE \
  --cmd "set rtp^=$here/../../editors/vim" --cmd 'filetype plugin on' --cmd 'syntax on' \
  --cmd "let g:check = '$check' | let g:report = '$work/report'" -S "$here/check_vim.vim" </dev/null
status=$?
sed 's/^/FAIL: /' "$work/report" 2>/dev/null
[ $status -eq 0 ] && [ ! -s "$work/report" ] || { echo "vim $check: failed (status $status)"; exit 1; }
echo "vim $check: passed"
