#!/usr/bin/env bash
# Installs a build folder under a fresh prefix and checks the files that land there.
# Usage: check_install.sh BUILD-FOLDER SOURCE-TREE
set -u
build=$1
source_tree=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

failed=0
fail() { echo "FAIL: $*"; failed=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
src=$source_tree
[ -x "$prefix/bin/vask" ] || fail "bin/vask is missing or not executable"
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
wanted=$(bash "$(dirname "$0")/installed_files.sh" "$source_tree" "$build")
[ "$installed" = "$wanted" ] || fail "installed files differ from the list: $(diff <(echo "$wanted") <(echo "$installed"))"
while IFS=$'\t' read -r installed source; do
  cmp -s "$prefix/$installed" "$src/$source" || fail "$installed differs from $source"
done < <("$here/editor_files.sh")

# The installed editor files work from where they are: Vim takes an example
# for vask and highlights its comment, Emacs loads the mode from site-lisp.
ft=$(vim -n -es -N -u NONE -i NONE --cmd "set rtp^=$prefix/share/vim/vimfiles" --cmd 'filetype on' \
  --cmd 'syntax on' "$src/examples/hello.v" \
  -c 'put =&filetype . \" \" . synIDattr(synID(1, 1, 1), \"name\")' -c '$print' -c 'qa!' </dev/null)
[ "$ft" = "vask vaskComment" ] || fail "installed Vim files: got '$ft' for examples/hello.v"
emacs -batch -Q -L "$prefix/share/emacs/site-lisp" --eval "(progn (require 'vask-mode) (vask-mode))" ||
  fail "installed vask-mode.el does not load"

# Every relative link of the installed documentation leads to a file (and a
# heading) of the installed tree.
bash "$here/check_doc_links.sh" "$prefix/share/doc/vask" || fail "the installed docs hold broken links"

# vask-run, when built, runs from where it is installed.
if [ -f "$build/vask-run" ]; then
  "$prefix/bin/vask-run" --help | grep -q '^usage: vask-run' || fail "installed vask-run --help gives no usage line"
fi

# The installed binary runs on its own: no argument gives the usage line and status 1.
out=$(LC_ALL=C "$prefix/bin/vask")
status=$?
[ $status -eq 1 ] || fail "vask without argument: status $status, expected 1"
case $out in
  *"Syntax: VASK file[.V]"*) ;;
  *) fail "vask without argument: no usage line" ;;
esac

exit $failed
