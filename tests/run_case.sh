#!/usr/bin/env bash
# Runs one end-to-end case through the real binary.
#
# A case is a folder. Every file in it is copied into a fresh working folder,
# except these, which say what to do and what must come out:
#   args       the command-line arguments, one line (default: t)
#   setup      a bash script run in the working folder before vask
#   cwd        a subfolder of the working folder to run vask in
#   status     the expected exit status (default: 0)
#   stdout     the exact expected standard output (optional)
#   stderr     the exact expected standard error (optional)
#   NAME.expect  the file NAME must exist with exactly these bytes
#   NAME.absent  the file NAME must not exist
set -u
vask=$1
case_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for f in "$case_dir"/* "$case_dir"/.[!.]*; do
  [ -e "$f" ] || continue
  name=$(basename "$f")
  case $name in
    args | setup | cwd | status | stdout | stderr | *.expect | *.absent) ;;
    *) cp -R "$f" "$work/" ;;
  esac
done

args=t
[ -f "$case_dir/args" ] && args=$(cat "$case_dir/args")
cd "$work"
if [ -f "$case_dir/setup" ]; then
  bash "$case_dir/setup" || { echo "setup failed"; exit 1; }
fi
run_dir=$work
[ -f "$case_dir/cwd" ] && run_dir=$work/$(cat "$case_dir/cwd")
# shellcheck disable=SC2086
(cd "$run_dir" && LC_ALL=C exec "$vask" $args) >"$work/.out" 2>"$work/.err"
status=$?

failed=0
fail() { echo "FAIL: $*"; failed=1; }

expected_status=0
[ -f "$case_dir/status" ] && expected_status=$(cat "$case_dir/status")
[ "$status" = "$expected_status" ] || fail "exit status $status, expected $expected_status"

for stream in stdout stderr; do
  if [ -f "$case_dir/$stream" ]; then
    actual="$work/.out"
    [ $stream = stderr ] && actual="$work/.err"
    cmp -s "$case_dir/$stream" "$actual" || {
      fail "$stream differs"
      diff <(od -c "$case_dir/$stream") <(od -c "$actual") | head -20
    }
  fi
done

while IFS= read -r -d '' f; do
  name=${f#"$case_dir"/}
  name=${name%.expect}
  if [ ! -f "$work/$name" ]; then
    fail "$name was not written"
  elif ! cmp -s "$f" "$work/$name"; then
    fail "$name differs"
    diff <(od -c "$f") <(od -c "$work/$name") | head -20
  fi
done < <(find "$case_dir" -name '*.expect' -print0)

while IFS= read -r -d '' f; do
  name=${f#"$case_dir"/}
  name=${name%.absent}
  [ -e "$work/$name" ] && fail "$name exists"
done < <(find "$case_dir" -name '*.absent' -print0)

if [ $failed -ne 0 ]; then
  echo "--- stderr:"; cat "$work/.err"
  exit 1
fi
exit 0
