#!/usr/bin/env bash
# Packs the VS Code extension with tools/vsix.sh and checks the .vsix as
# "code --install-extension" reads it: the manifest names the extension and
# its version, and the package holds every file of editors/vscode as it
# stands (and the source tree's LICENSE when it has one), but the lock file
# that vsce leaves out, and the language client its lock file pins in
# node_modules; nothing else.
# Usage: check_vsix.sh NODE-FOLDER   (where tools/vsix.sh installs vsce)
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

vsix=$work/vask.vsix
"$root/tools/vsix.sh" "$vsix" "$1" >/dev/null || { echo "FAIL: tools/vsix.sh"; exit 1; }

license=$(cd "$root" && ls LICENSE LICENSE.md LICENSE.txt COPYING 2>/dev/null | head -n 1)
wanted=$( (cd "$root/editors/vscode" && find . -type f ! -name package-lock.json | sed 's|^\./|extension/|'
           [ -n "$license" ] && echo extension/LICENSE.txt
           printf '%s\n' extension.vsixmanifest '[Content_Types].xml') | LC_ALL=C sort)
got=$(unzip -Z1 "$vsix" | grep -v '^extension/node_modules/' | LC_ALL=C sort)
[ "$got" = "$wanted" ] || fail "the package holds other files: $(diff <(echo "$wanted") <(echo "$got"))"
while read -r f; do
  unzip -p "$vsix" "extension/${f#./}" | cmp -s - "$root/editors/vscode/$f" || fail "extension/${f#./} differs from editors/vscode/${f#./}"
done < <(cd "$root/editors/vscode" && find . -type f ! -name package-lock.json)
# Every package the lock file pins, at its version, and no other.
pinned=$(node -e '
  const lock = require(process.argv[1]);
  for (const [path, p] of Object.entries(lock.packages)) if (path) console.log(path + "@" + p.version);
' "$root/editors/vscode/package-lock.json" | LC_ALL=C sort)
packed=$(unzip -Z1 "$vsix" | sed -n 's#^extension/\(node_modules/[^/]*\(/node_modules/[^/]*\)*\)/package\.json$#\1#p' |
  while read -r path; do echo "$path@$(unzip -p "$vsix" "extension/$path/package.json" | node -p 'JSON.parse(require("fs").readFileSync(0)).version')"; done |
  LC_ALL=C sort)
[ "$packed" = "$pinned" ] || fail "the packed node_modules are not those the lock file pins: $(diff <(echo "$pinned") <(echo "$packed"))"
[ -z "$license" ] || unzip -p "$vsix" extension/LICENSE.txt | cmp -s - "$root/$license" || fail "extension/LICENSE.txt differs from $license"

manifest=$(unzip -p "$vsix" extension.vsixmanifest)
version=$(node -p "require('$root/editors/vscode/package.json').version")
case $manifest in
  *"<Identity Language=\"en-US\" Id=\"vask\" Version=\"$version\" Publisher=\"vask\" />"*) ;;
  *) fail "the manifest does not name vask.vask $version: $manifest" ;;
esac
case $manifest in
  *Content.License*) [ -n "$license" ] || fail "the manifest names a licence the source tree lacks" ;;
  *) [ -z "$license" ] || fail "the manifest names no licence" ;;
esac

[ $failed -eq 0 ] && echo "vsix: passed"
exit $failed
