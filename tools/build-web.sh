#!/usr/bin/env bash
# Builds the playground page into a plain static folder: the translator's
# library compiled to WebAssembly with Emscripten, and the page's own files.
# Usage: tools/build-web.sh [output-folder]   (default: build/web)
# Then:  python3 -m http.server -d build/web
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/web}
objects=${out%/}-emscripten

if ! command -v emcmake >/dev/null; then
  echo "emcmake not found: tools/install-deps.sh installs Emscripten" >&2
  exit 1
fi
# Debian's Emscripten finds its JavaScript parser (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The library throws its errors: WebAssembly's own exceptions carry them.
# web/libcxx_compat.h fills two gaps in Emscripten's C++ library.
emcmake cmake -S . -B "$objects" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DVASK_FUZZ=OFF "-DCMAKE_CXX_FLAGS=-fwasm-exceptions -include $PWD/web/libcxx_compat.h" -DCMAKE_EXE_LINKER_FLAGS=-fwasm-exceptions >/dev/null
cmake --build "$objects" --target vask_web

# The page is made in a folder of its own, then each file moved into place
# whole, so that a page open on the folder meanwhile reads old files or new
# ones, never a half-written one; files of an older page are removed.
mkdir -p "$out"
fresh=$(mktemp -d "${out%/}.new.XXXXXX")
trap 'rm -rf "$fresh"' EXIT
cp web/index.html web/*.css "$fresh"/
cp web/playground.js web/highlight.js web/lines.js "$fresh"/
cp "$objects/tests/web/vask.js" "$fresh"/
node web/make_examples.mjs examples web/tours >"$fresh/examples.js"
for file in "$out"/*.js "$out"/*.css "$out"/*.html; do
  if [ -e "$file" ] && [ ! -e "$fresh/${file##*/}" ]; then rm -f "$file"; fi
done
for file in "$fresh"/*; do mv -f "$file" "$out"/; done
echo "built $out: python3 -m http.server -d $out"
