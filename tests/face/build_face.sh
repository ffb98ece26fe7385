#!/usr/bin/env bash
# Builds face.cpp as a user of the library would, with the public headers
# alone on the include path and the library's archive, then runs it.
# Usage: build_face.sh COMPILER SOURCE_ROOT LIBRARY OUT_DIR [FLAG...]
set -eu
compiler=$1 root=$2 library=$3 out=$4
shift 4
mkdir -p "$out"
"$compiler" -std=c++20 -Wall -Wextra -Wpedantic -Werror "$@" -I"$root/include" \
  "$root/tests/face/face.cpp" "$library" -o "$out/face"
"$out/face"
