#!/usr/bin/env bash
# The manual page renders without a single warning from groff or mandoc.
# Usage: lint_manpage.sh PAGE
set -u
page=$1
failed=0

groff_out=$(LC_ALL=C.UTF-8 groff -ww -z -man "$page" 2>&1)
if [ -n "$groff_out" ]; then
  echo "FAIL: groff -ww -z -man:"; echo "$groff_out"; failed=1
fi

mandoc_out=$(mandoc -T lint "$page" 2>&1)
if [ -n "$mandoc_out" ]; then
  echo "FAIL: mandoc -T lint:"; echo "$mandoc_out"; failed=1
fi

# man -l must find the page readable as a whole, too.
if command -v man >/dev/null; then
  man_out=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null)
  if [ -n "$man_out" ]; then
    echo "FAIL: man --warnings -l:"; echo "$man_out"; failed=1
  fi
fi
exit $failed
