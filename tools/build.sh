#!/usr/bin/env bash
# Builds build/vask and build/vaskify on a fresh machine, installing the
# compilers when missing, build/vask-run, the runner for DOS programs, when
# Unicorn is there, and build/vask-lsp, the language server, when its JSON
# library is there.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --build-only
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build --target vask vaskify
if grep -q '^UNICORN_FOUND:INTERNAL=1$' build/CMakeCache.txt; then
  cmake --build build --target vask-run
else
  echo "build/vask-run, the runner for DOS programs, is not built: it needs Unicorn 2" \
       "(on Debian: sudo apt-get install libunicorn-dev pkg-config), then tools/build.sh again" >&2
fi
targets=$(ninja -C build -t targets all)
if grep -q '^vask-lsp:' <<<"$targets"; then
  cmake --build build --target vask-lsp
fi
