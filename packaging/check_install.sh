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

[ -x "$prefix/bin/vask" ] || fail "bin/vask is missing or not executable"
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
wanted=$(bash "$(dirname "$0")/installed_files.sh" "$source_tree")
[ "$installed" = "$wanted" ] || fail "installed files differ from the list: $(diff <(echo "$wanted") <(echo "$installed"))"

# The installed binary runs on its own: no argument gives the usage line and status 1.
out=$(LC_ALL=C "$prefix/bin/vask")
status=$?
[ $status -eq 1 ] || fail "vask without argument: status $status, expected 1"
case $out in
  *"Syntax: VASK file[.V]"*) ;;
  *) fail "vask without argument: no usage line" ;;
esac

exit $failed
