#!/usr/bin/env bash
# Builds build/vask on a fresh machine, installing the compilers when missing,
# and build/vask-lsp, the language server, when its JSON library is there.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --build-only
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build --target vask
targets=$(ninja -C build -t targets all)
if grep -q '^vask-lsp:' <<<"$targets"; then
  cmake --build build --target vask-lsp
fi
