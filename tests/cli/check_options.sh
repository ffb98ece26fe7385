#!/usr/bin/env bash
# Runs every case of options.table through the real binary, each in a fresh
# folder that holds the sources below.
# Usage: check_options.sh VASK [TABLE]
set -u
vask=$(realpath "$1")
table=${2:-$(dirname "$0")/options.table}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sources every case can use.
make_sources() {
  printf '\tax=bx;\n' >p.v
  printf '\tcx=dx;\n' >q.v
  printf '\tax=bx;\n' >-p.v
  printf '\t_x;\n' >bad.v
  mkdir sub d.v
  printf '\t{\n\t.1;\n' >sub/bad.v
  printf '\t{\n\tcx+;\n\t{\n' >open.v
  printf '\tnop;\n' >Mixed.v
  printf '\tax=bx;\n' >mixed.v
  printf '\tax**(\033x);\n' >$'w\nv.v'
}

# Makes descriptor 6 the write end of a pipe that nobody reads any more:
# a write on it fails with EPIPE at once.
break_pipe() {
  mkfifo pipe
  exec 5<>pipe 6>pipe 7<pipe
  exec 5>&- 7<&-
}

failed=0
cases=0
# check WHAT EXPECTED ACTUAL_FILE: one stream against its column.
check_stream() {
  local what=$1 expected=$2 file=$3 text
  text=$(cat "$file"; printf x)
  text=${text%x}
  case $expected in
    '*') return 0 ;;
    '~'*)
      local part
      part=$(printf '%b' "${expected#\~}"; printf x)
      part=${part%x}
      [[ $text == *"$part"* ]] && return 0
      echo "  $what lacks: $(printf '%q' "$part")" ;;
    *)
      local exact
      exact=$(printf '%b' "$expected"; printf x)
      exact=${exact%x}
      [ "$text" = "$exact" ] && return 0
      echo "  $what expected: $(printf '%q' "$exact")" ;;
  esac
  echo "  $what was:      $(printf '%q' "$text")"
  return 1
}

check_files() {
  local item name text
  local -a items
  IFS=$'\x1f' read -r -a items <<<"$(printf '%s' "$1" | sed 's/; /\x1f/g')"
  for item in "${items[@]}"; do
    [ -z "$item" ] && continue
    if [ "${item:0:1}" = '!' ]; then
      [ -e "${item:1}" ] && { echo "  ${item:1} exists"; return 1; }
    else
      name=${item%%=*}
      [ -f "$name" ] || { echo "  $name was not written"; return 1; }
      # Compared as files: a shell text would drop NUL bytes.
      printf '%b' "${item#*=}" >"$work/expected"
      cmp -s -- "$work/expected" "$name" || { echo "  $name is $(od -c -- "$name" | head -5)"; return 1; }
    fi
  done
  return 0
}

while IFS= read -r row; do
  [[ -z ${row// } || $row == '#'* ]] && continue
  cases=$((cases + 1))
  fields=$(printf '%s ' "$row" | sed 's/ | /\x1f/g')
  IFS=$'\x1f' read -r args input status out err files <<<"$fields"
  trim() { local t=${1# }; t=${t% }; printf '%s' "$t"; }
  args=$(trim "$args"); input=$(trim "${input:-}"); status=$(trim "${status:-}")
  out=$(trim "${out:-}"); err=$(trim "${err:-}"); files=$(trim "${files:-}")
  redirect= source= closed_err=
  while [[ $args == [\<\>]* || $args == '2>'* ]]; do
    word=${args%% *}; args=${args#"$word"}; args=${args# }
    case $word in
      '2>closed') closed_err=1 ;;
      '<'*) source=${word#<} ;;
      *) redirect=$word ;;
    esac
  done
  locale=C
  if [[ $args == LC_ALL=* ]]; then
    locale=${args%% *}; locale=${locale#LC_ALL=}; args=${args#* }
  fi
  dir=$work/case$cases
  mkdir "$dir"
  (
    cd "$dir" || exit 1
    make_sources
    # Each word of ARGS is a printf %b text: "w\nv.v" is a name holding a newline.
    argv=()
    read -r -a words <<<"$args"
    for word in "${words[@]}"; do
      word=$(printf '%b' "$word"; printf x)
      argv+=("${word%x}")
    done
    run_with_input() {
      if [ "$source" = closed ]; then
        LC_ALL=$locale "$vask" "${argv[@]}" <&-
      elif [ -n "$source" ]; then
        LC_ALL=$locale "$vask" "${argv[@]}" <"$source"
      else
        printf '%b' "$input" | LC_ALL=$locale "$vask" "${argv[@]}"
      fi
    }
    run_vask() {
      : >"$work/err"
      if [ -n "$closed_err" ]; then run_with_input 2>&-; else run_with_input 2>"$work/err"; fi
    }
    : >"$work/out"
    case $redirect in
      '') run_vask >"$work/out" ;;
      '>full') run_vask >/dev/full ;;
      '>closed') run_vask >&- ;;
      '>broken-pipe') break_pipe; run_vask >&6 ;;
      '>>'*) run_vask >>"${redirect#>>}" ;;
      *) echo "unknown redirection $redirect"; exit 1 ;;
    esac
    echo $? >"$work/status"
    problems=$(
      [ "$(cat "$work/status")" = "$status" ] || echo "  status $(cat "$work/status"), expected $status"
      check_stream stdout "$out" "$work/out"
      check_stream stderr "$err" "$work/err"
      check_files "$files"
    )
    if [ -n "$problems" ]; then
      echo "FAIL: vask $args"
      echo "$problems"
      exit 1
    fi
  ) || failed=$((failed + 1))
  rm -rf "$dir"
done <"$table"

echo "$cases cases, $failed failed"
[ "$failed" -eq 0 ]
