#!/usr/bin/env bash
# The corpus of real programs through tools/roundtrip.sh, where the folder
# ../shared/corpus beside the repository holds it; skipped (status 77) with
# a message saying so where it is absent.
# Usage: check_corpus.sh ROOT BUILD_DIR
set -u
root=${1:?usage: check_corpus.sh ROOT BUILD_DIR}
build=${2:?}
corpus=${VASKIFY_CORPUS:-$root/../shared/corpus}
if [ ! -d "$corpus" ]; then
  echo "skipped: no corpus at $corpus (the round trip over real programs needs it)"
  exit 77
fi
"$root/tools/roundtrip.sh" "$corpus" "$build"
