#!/usr/bin/env bash
# Prints where each file of editors/ is installed, relative to the prefix,
# a tab, and the file in the source tree; one file a line.
# Usage: editor_files.sh
cd "$(dirname "$0")/../editors" || exit 1
find vim -type f | sort | while read -r f; do printf 'share/vim/vimfiles/%s\teditors/%s\n' "${f#vim/}" "$f"; done
printf 'share/emacs/site-lisp/vask-mode.el\teditors/emacs/vask-mode.el\n'
find vscode -type f | sort | while read -r f; do printf 'share/vask/vscode/%s\teditors/%s\n' "${f#vscode/}" "$f"; done
