#!/usr/bin/env bash
# Checks every relative link of the Markdown files under a folder: the file
# it names must be there, relative to the file that holds the link, and so
# must the heading its "#anchor" names (GitHub's anchors: the heading's text
# in lower case, spaces as "-", other punctuation left out).
# Prints each broken link as FILE: TARGET and fails if there is one.
# Usage: check_doc_links.sh FOLDER
set -u
root=$1
failed=0

# The anchors of a Markdown file's headings, one a line.
anchors_of() {
  awk '/^```/ { fenced = !fenced; next } !fenced && /^#+ / { sub(/^#+ +/, ""); print }' "$1" |
    tr '[:upper:]' '[:lower:]' | sed 's/[^a-z0-9 _-]//g; s/ /-/g'
}

while IFS= read -r -d '' doc; do
  dir=$(dirname "$doc")
  while IFS= read -r target; do
    case $target in
      http://* | https://* | mailto:*) continue ;;
    esac
    path=${target%%#*}
    anchor=
    [ "$path" != "$target" ] && anchor=${target#*#}
    file=$doc
    [ -n "$path" ] && file=$dir/$path
    if [ ! -e "$file" ]; then
      echo "${doc#"$root"/}: $target: no such file"; failed=1; continue
    fi
    if [ -n "$anchor" ] && [ "${file%.md}" != "$file" ] && ! anchors_of "$file" | grep -qxF -- "$anchor"; then
      echo "${doc#"$root"/}: $target: no such heading"; failed=1
    fi
  done < <(grep -o '](\([^) ]*\))' "$doc" | sed 's/^](//; s/)$//')
done < <(find "$root" -name '*.md' -print0)
exit $failed
