#!/usr/bin/env bash
# The speed benchmark: vask against a line copier and cat, on generated
# sources and on sources made of real programs.
#
#   bench/run.sh [-b BUILD_DIR] [-r REPEATS] [SIZE_MB ...]
#
# Builds what it needs in BUILD_DIR (default: build; configured with
# `cmake -S . -B BUILD_DIR -G Ninja` when it is not yet), generates a source
# of each size (default: 10 100 1000 MB, 1 MB = 10^6 bytes) into a temporary
# folder, and a source of the same size made of the examples and the test
# programs (bench/programs_source.sh), and runs on each, REPEATS times after one warm-up run (default: 11 up
# to 10 MB, 5 up to 100 MB, 3 above):
#   vask       the translator, BUILD_DIR/vask NAME.V, writing NAME.ASM
#   line_copy  fgets/fputs with 16 KiB buffers, NAME.V to NAME.ASM
#   cat        cat NAME.V > /dev/null
# It prints median wall-clock and CPU times, throughput, vask's CPU time
# against the copier's and peak resident memory, and deletes the sources.
# Not part of the test suite: the figures depend on the machine.
set -euo pipefail

build=build
repeats=
while getopts "b:r:" option; do
  case $option in
    b) build=$OPTARG ;;
    r) repeats=$OPTARG ;;
    *) echo "usage: $0 [-b BUILD_DIR] [-r REPEATS] [SIZE_MB ...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10 100 1000)

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja >/dev/null
targets=(vask bench_generate bench_line_copy bench_measure)
cmake --build "$build" --target "${targets[@]}" >/dev/null 2>&1 || cmake --build "$build" --target "${targets[@]}"
build=$(cd "$build" && pwd)
vask=$build/vask
generate=$build/bench/bench_generate
copy=$build/bench/bench_line_copy
measure=$build/bench/bench_measure

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The largest source, vask's output (about the same size) and the copy.
largest=0
for size in "${sizes[@]}"; do [ "$size" -gt "$largest" ] && largest=$size; done
need_kib=$((largest * 1000 * 4))
free_kib=$(df -Pk "$work" | awk 'NR == 2 { print $4 }')
if [ "$free_kib" -lt "$need_kib" ]; then
  echo "not enough room in $work: ${free_kib} KiB free, ${need_kib} KiB needed" >&2
  exit 1
fi

echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores, kernel $(uname -r)," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "vask: $vask ($(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo 'no git'))"
echo

summary=()
for size in "${sizes[@]}"; do
  # More runs where a run is short and the noise of the machine weighs more.
  if [ -n "$repeats" ]; then n=$repeats
  elif [ "$size" -le 10 ]; then n=11
  elif [ "$size" -le 100 ]; then n=5
  else n=3
  fi
for kind in generated programs; do
  name=B$size
  if [ $kind = generated ]; then
    read -r bytes lines < <("$generate" $((size * 1000000)) "$work/$name.V")
  else
    name=P$size
    read -r bytes lines < <(bench/programs_source.sh $((size * 1000000)) "$work/$name.V" "$vask")
  fi
  echo "$kind source of $size MB: $bytes bytes, $lines lines; median of $n runs"
  printf '  %-10s %9s %9s %10s %12s %9s %10s\n' tool "wall s" "CPU s" "MB/s" "lines/s" "CPU ms/MB" "peak RSS"

  declare -A cpu=() rss=()
  for tool in vask line_copy cat; do
    case $tool in
      vask) command=("$vask" "$name.V") ;;
      line_copy) command=("$copy" "$name.V") ;;
      cat) command=(cat "$name.V") ;;
    esac
    if ! result=$(cd "$work" && "$measure" "$n" "${command[@]}"); then
      printf '  %-10s failed (run it by hand: cd %s && %s)\n' "$tool" "$work" "${command[*]}"
      continue
    fi
    read -r wall cpu_s _user _sys rss_kib <<<"$result"
    cpu[$tool]=$cpu_s
    rss[$tool]=$rss_kib
    awk -v tool="$tool" -v wall="$wall" -v cpu="$cpu_s" -v rss="$rss_kib" \
        -v bytes="$bytes" -v lines="$lines" 'BEGIN {
      printf "  %-10s %9.3f %9.3f %10.1f %12.0f %9.3f %6.2f MiB\n",
             tool, wall, cpu, bytes / 1e6 / wall, lines / wall, cpu * 1e3 / (bytes / 1e6), rss / 1024
    }'
  done
  if [ -n "${cpu[vask]:-}" ] && [ -n "${cpu[line_copy]:-}" ]; then
    ratio=$(awk -v a="${cpu[vask]}" -v b="${cpu[line_copy]}" 'BEGIN { printf "%.2f", a / b }')
    echo "  vask CPU / line_copy CPU: $ratio"
    summary+=("$(awk -v kind="$kind" -v size="$size" -v cpu="${cpu[vask]}" -v bytes="$bytes" -v rss="${rss[vask]}" \
        -v ratio="$ratio" 'BEGIN {
      printf "  %7s MB %-10s %12.3f %10.2f MiB %14s", size, kind, cpu * 1e3 / (bytes / 1e6), rss / 1024, ratio
    }')")
  fi
  unset cpu rss
  rm -f "$work"/*
  echo
done
done

if [ ${#summary[@]} -gt 0 ]; then
  echo "vask by size:"
  printf '  %10s %-10s %12s %14s %14s\n' source kind "CPU ms/MB" "peak RSS" "CPU / copier"
  printf '%s\n' "${summary[@]}"
  printf '%s\n' "${summary[@]}" | awk '$3 == "generated" { n++; t = $4; if (min == "" || t < min) min = t; if (t > max) max = t }
    END { if (n > 1) printf "  time per MB, largest over smallest: %.2f\n", max / min }'
fi
