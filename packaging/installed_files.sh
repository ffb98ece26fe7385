#!/usr/bin/env bash
# Prints, one a line and sorted, the files an installation holds under its
# prefix, for the source tree and the build folder given: the binary, and
# vask-run and vask-lsp when the build made them, their manual pages, the notation
# reference, the assembler notes, the editor set-up with its pictures, the
# debugging guide, the examples with the Makefile and the CMake project that
# build them, and the editor support.
# Usage: installed_files.sh SOURCE-TREE BUILD-FOLDER [MANUAL-PAGE-SUFFIX]
set -eu
source_tree=$1
build=$2
man_suffix=${3:-}
{
  echo bin/vask
  echo bin/vaskify
  echo "share/man/man1/vask.1$man_suffix"
  echo "share/man/man1/vaskify.1$man_suffix"
  if [ -f "$build/vask-run" ]; then
    echo bin/vask-run
    echo "share/man/man1/vask-run.1$man_suffix"
  fi
  if [ -f "$build/vask-lsp" ]; then
    echo bin/vask-lsp
    echo "share/man/man1/vask-lsp.1$man_suffix"
  fi
  echo share/doc/vask/notation.md
  echo share/doc/vask/vaskify.md
  echo share/doc/vask/assemblers.md
  echo share/doc/vask/editors.md
  echo share/doc/vask/debugging.md
  (cd "$source_tree/docs/editors" && find . -name '*.png' -printf '%P\n') | sed 's|^|share/doc/vask/editors/|'
  bash "$(dirname "$0")/editor_files.sh" | cut -f1
  (cd "$source_tree/examples" && find . \( -name '*.v' -o -name Makefile -o -name CMakeLists.txt \) -printf '%P\n') |
    sed 's|^|share/doc/vask/examples/|'
} | LC_ALL=C sort
