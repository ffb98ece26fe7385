#!/usr/bin/env bash
# Prints, one a line and sorted, the files an installation holds under its
# prefix, for the source tree given: the binaries, the manual pages, the
# notation reference, the assembler notes, the editor set-up, the examples
# with the Makefile and the CMake project that build them, and the editor support.
# Usage: installed_files.sh SOURCE-TREE [MANUAL-PAGE-SUFFIX]
set -eu
source_tree=$1
man_suffix=${2:-}
{
  echo bin/vask
  echo bin/vask-lsp
  echo "share/man/man1/vask.1$man_suffix"
  echo "share/man/man1/vask-lsp.1$man_suffix"
  echo share/doc/vask/notation.md
  echo share/doc/vask/assemblers.md
  echo share/doc/vask/editors.md
  bash "$(dirname "$0")/editor_files.sh" | cut -f1
  (cd "$source_tree/examples" && find . \( -name '*.v' -o -name Makefile -o -name CMakeLists.txt \) -printf '%P\n') |
    sed 's|^|share/doc/vask/examples/|'
} | LC_ALL=C sort
