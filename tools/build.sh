#!/usr/bin/env bash
# Builds build/vask on a fresh machine, installing the compilers when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --build-only
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build --target vask vaskify
