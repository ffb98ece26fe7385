#!/usr/bin/env bash
# Packs the VS Code extension of editors/vscode into a .vsix, the file that
# "code --install-extension" takes, with the vsce that tools/vsix/package.json
# pins (installed by npm ci from its lock file into NODE-FOLDER).
# Usage: tools/vsix.sh [OUT.vsix] [NODE-FOLDER]
#   (default: build/vask-VERSION.vsix, build/vsix-node)
# A LICENSE of the source tree goes into the package; without one, and
# without a repository field in the extension's package.json, vsce is told
# to pack all the same, and this says so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
version=$(node -p "require('$root/editors/vscode/package.json').version")
out=$(realpath -m "${1:-$root/build/vask-$version.vsix}")
node_dir=$(realpath -m "${2:-$root/build/vsix-node}")

# vsce, as the lock file pins it; its optional native parts (keytar, the
# signing tool) only serve publishing, and no install script runs.
if [ ! -x "$node_dir/node_modules/.bin/vsce" ] ||
   ! cmp -s "$root/tools/vsix/package-lock.json" "$node_dir/package-lock.json"; then
  mkdir -p "$node_dir"
  cp "$root/tools/vsix/package.json" "$root/tools/vsix/package-lock.json" "$node_dir/"
  npm ci --prefix "$node_dir" --no-audit --no-fund --ignore-scripts --omit=optional >/dev/null
fi

# The extension is packed from a copy, so that nothing is written beside
# the sources; every file of the folder belongs in the package, which an
# empty .vscodeignore tells vsce.
mkdir -p "$(dirname "$out")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/editors/vscode" "$work/vask"
: >"$work/vask/.vscodeignore"
# The language client, as the extension's lock file pins it, goes into the
# package with the extension (vsce packs the production dependencies).
npm ci --prefix "$work/vask" --omit=dev --no-audit --no-fund --ignore-scripts >/dev/null
options=(--out "$out")
license=$(cd "$root" && ls LICENSE LICENSE.md LICENSE.txt COPYING 2>/dev/null | head -n 1 || true)
if [ -n "$license" ]; then
  cp "$root/$license" "$work/vask/LICENSE"
else
  echo "vsix: the source tree holds no LICENSE; the package carries none" >&2
  options+=(--skip-license)
fi
if [ "$(node -p "'repository' in require('$work/vask/package.json')")" != true ]; then
  echo "vsix: package.json names no repository" >&2
  options+=(--allow-missing-repository)
fi
(cd "$work/vask" && "$node_dir/node_modules/.bin/vsce" package "${options[@]}" </dev/null >/dev/null)
echo "$out"
