#!/usr/bin/env bash
# Runs the whole test suite a second time, built with AddressSanitizer and
# UndefinedBehaviorSanitizer, in its own build folder; any report fails it.
# Usage: tools/sanitize.sh [build-folder]   (default: build-sanitize)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-sanitize}

tools/install-deps.sh

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DVASK_SANITIZE=ON -DVASK_FUZZ=OFF -DCMAKE_CXX_FLAGS=-D_GLIBCXX_ASSERTIONS
cmake --build "$build"
# A report ends the process with a status that no run of vask has.
export ASAN_OPTIONS=exitcode=86:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=exitcode=86:print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
