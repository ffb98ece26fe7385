#!/usr/bin/env bash
# Builds vask and runs every test, installing what the tests need first.
# Usage: tools/test.sh [build-folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

tools/install-deps.sh

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
