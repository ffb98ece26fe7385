#!/usr/bin/env bash
# Builds everything with g++ and with clang, each with warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
for compiler in g++ clang++; do
  build=build-warnings-$compiler
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=$compiler -DBUILD_TESTING=ON \
    -DCMAKE_CXX_FLAGS=-Werror >/dev/null
  cmake --build "$build"
done
