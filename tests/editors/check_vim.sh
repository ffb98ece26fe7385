#!/usr/bin/env bash
# Runs the Vim checks of check_vim.vim in Vim's batch mode.
# Usage: check_vim.sh syntax | compiler-gnu VASK | compiler-default VASK | open BUILD
#   syntax, compiler-*: editors/vim of the source tree on the runtime path;
#   open: BUILD installed into a private prefix and each example, a Verilog
#   file and a typed one opened as a user opens them (vim FILE.v, a vimrc
#   with the installed runtime and "filetype plugin indent on").
# Vim runs with -n everywhere: no swap file lands beside a file it opens
# (examples/ is read by other tests while this one runs).
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# vim_check CHECK [ARGUMENTS...]: check_vim.vim's CHECK in a Vim started
# with ARGUMENTS in $work; failures are appended to $work/failures.
vim_check() {
  local name=$1
  shift
  rm -f "$work/report"
  (cd "$work" && vim -n -es -N -i NONE "$@" \
    --cmd "let g:check = '$name' | let g:report = '$work/report'" -S "$here/check_vim.vim" </dev/null)
  local status=$?
  cat "$work/report" >>"$work/failures" 2>/dev/null
  [ $status -eq 0 ] || echo "vim $name $*: status $status" >>"$work/failures"
}

case $check in
  syntax)
    vim_check syntax -u NONE --cmd "set rtp^=$root/editors/vim" --cmd 'filetype plugin on' --cmd 'syntax on'
    ;;
  compiler-*)
    # A source whose line 3 holds a syntax error, one whose line 2 draws a
    # warning; for the default form under the upper-cased names that its
    # input: line gives (vask would take either name for the other); vask
    # on the PATH for :make.
    prog=prog.v warn=warn.v
    [ "$check" = compiler-default ] && prog=PROG.V warn=WARN.V
    printf ' ax=bx;\n\\ a comment\n ax=bx,cx;\n' >"$work/$prog"
    printf '\\ a comment\n\tax**bx;\n' >"$work/$warn"
    mkdir "$work/bin" && ln -s "$(realpath "$2")" "$work/bin/vask"
    # The default form as a terminal shows it, the console lines in order.
    (cd "$work" && script -qec "$work/bin/vask $prog" /dev/null | tr -d '\r' >default.out)
    (cd "$work" && script -qec "$work/bin/vask -W $warn" /dev/null | tr -d '\r' >warn-default.out)
    PATH="$work/bin:$PATH" vim_check "$check" -u NONE --cmd "set rtp^=$root/editors/vim" \
      --cmd 'filetype plugin on' --cmd 'syntax on'
    ;;
  open)
    cmake --install "$2" --prefix "$work/prefix" >/dev/null || { echo "cmake --install failed"; exit 1; }
    printf 'set runtimepath+=%s\nfiletype plugin indent on\nsyntax on\n' \
      "$work/prefix/share/vim/vimfiles" >"$work/vimrc"
    for file in "$root"/examples/*.v; do
      vim_check open-vask -u "$work/vimrc" "$file"
    done
    printf 'module top(input a, output b);\n  assign b = a;\nendmodule\n' >"$work/top.v"
    vim_check open-verilog -u "$work/vimrc" top.v
    printf '\\ typed\norg 100h;\n' >"$work/typed.v"
    vim_check typing -u "$work/vimrc" typed.v
    ;;
esac

sed 's/^/FAIL: /' "$work/failures" 2>/dev/null
[ ! -s "$work/failures" ] || { echo "vim $check: failed"; exit 1; }
echo "vim $check: passed"
