#!/usr/bin/env bash
# Makes the pictures of docs/editors.md: every file of examples/ as VS Code
# shows it (the grammar tokenized by VS Code's engine, in the colours of its
# Dark+ theme) and one as Vim shows it (its :TOhtml page), each taken by
# headless Chromium. Needs the npm packages (npm ci here) and chromium.
# Usage: tests/editors/screenshots.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$root/docs/editors
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Takes a picture of an HTML page of the given size.
shoot() {
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --force-device-scale-factor=1 \
    --window-size="$2,$3" --screenshot="$4" "file://$1" 2>/dev/null
}

node "$here/screenshots.js" "$work" | while read -r name width height; do
  shoot "$work/$name.html" "$width" "$height" "$out/$name.png"
done

# Vim: the syntax file with the default colour scheme on a dark background.
vim -n -es -N -u NONE -i NONE --cmd "set rtp^=$root/editors/vim" --cmd 'filetype plugin on' \
  --cmd 'syntax on' -c 'set background=dark termguicolors' -c 'colorscheme habamax' \
  -c 'runtime plugin/tohtml.vim' -c 'let g:html_no_progress = 1 | let g:html_number_lines = 0' \
  -c "TOhtml" -c "w! $work/vim-sort.html" -c 'qa!' "$root/examples/sort.v" </dev/null >/dev/null
sed -i 's/font-family: *monospace/font-family: "DejaVu Sans Mono", monospace; font-size: 14px; line-height: 19px/' "$work/vim-sort.html"
lines=$(wc -l <"$root/examples/sort.v")
shoot "$work/vim-sort.html" 720 $((lines * 19 + 40)) "$out/vim-sort.png"
ls -l "$out"
