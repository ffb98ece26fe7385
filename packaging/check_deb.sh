#!/usr/bin/env bash
# Builds the Debian package of a build folder with CPack and checks what it holds:
# the binary, the compressed manual page, the notation reference, the
# assembler notes, the editor set-up, the examples and the editor support,
# nothing else.
# Usage: check_deb.sh BUILD-FOLDER SOURCE-TREE
set -u
build=$1
source_tree=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
fail() { echo "FAIL: $*"; failed=1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 || {
  echo "FAIL: cpack -G DEB"; cat "$work/cpack.log"; exit 1
}
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one .deb in ${debs[*]}"; exit 1; }
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = vask ] || fail "package name is not vask"
[ -n "$(dpkg-deb -f "$deb" Version)" ] || fail "package has no version"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "package has no maintainer"

# The file entries only: the sixth column of the listing.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | LC_ALL=C sort)
wanted=$(bash "$(dirname "$0")/installed_files.sh" "$source_tree" "$build" .gz)
[ "$files" = "$wanted" ] || fail "packed files differ from the list: $(diff <(echo "$wanted") <(echo "$files"))"

dpkg-deb -c "$deb" | awk '$6 == "./usr/bin/vask" { print $1 }' | grep -q '^-rwxr-xr-x$' ||
  fail "./usr/bin/vask is not mode 0755"

# The packed binary runs: no argument gives the usage line and status 1.
dpkg-deb -x "$deb" "$work/root"
LC_ALL=C "$work/root/usr/bin/vask" >"$work/out"
status=$?
[ $status -eq 1 ] || fail "packed vask without argument: status $status, expected 1"
grep -q 'Syntax: VASK file\[.V\]' "$work/out" || fail "packed vask gives no usage line"

# The packed editor files are those of the source tree.
while IFS=$'\t' read -r installed source; do
  cmp -s "$work/root/usr/$installed" "$here/../$source" || fail "packed $installed differs from $source"
done < <("$here/editor_files.sh")

# The packed manual page is the source's page, compressed.
zcat "$work/root/usr/share/man/man1/vask.1.gz" | cmp -s - "$(dirname "$0")/../man/vask.1" ||
  fail "the packed manual page is not man/vask.1"

if [ $failed -ne 0 ]; then
  echo "--- dpkg-deb -c:"; dpkg-deb -c "$deb"
fi
exit $failed
