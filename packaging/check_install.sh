#!/usr/bin/env bash
# Installs a build folder under a fresh prefix and checks the files that land there.
# Usage: check_install.sh BUILD-FOLDER
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

failed=0
fail() { echo "FAIL: $*"; failed=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

[ -x "$prefix/bin/vask" ] || fail "bin/vask is missing or not executable"
[ -f "$prefix/share/man/man1/vask.1" ] || fail "share/man/man1/vask.1 is missing"
[ -f "$prefix/share/doc/vask/notation.md" ] || fail "share/doc/vask/notation.md is missing"
extra=$(cd "$prefix" && find . -type f ! -path ./bin/vask ! -path ./share/man/man1/vask.1 \
  ! -path ./share/doc/vask/notation.md)
[ -z "$extra" ] || fail "unexpected files installed: $extra"

# The installed binary runs on its own: no argument gives the usage line and status 1.
out=$(LC_ALL=C "$prefix/bin/vask")
status=$?
[ $status -eq 1 ] || fail "vask without argument: status $status, expected 1"
case $out in
  *"Syntax: VASK file[.V]"*) ;;
  *) fail "vask without argument: no usage line" ;;
esac

exit $failed
