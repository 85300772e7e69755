#!/usr/bin/env bash
# lumorith-bench's options: out-of-range numbers, bad effect lists and a
# picture folder that can't be written are errors with a non-zero exit; the
# output reads as a table with its settings on a comment line.
#   usage: tests/bench/options.sh path/to/lumorith-bench
set -uo pipefail
bench=$1
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expect STATUS "TEXT IN STDERR" ARGS...
expect() {
  local want=$1 text=$2
  shift 2
  "$bench" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$want" ] || ! grep -qF -- "$text" "$work/err"; then
    echo "FAIL: lumorith-bench $* exited $got (wanted $want), stderr:" >&2
    sed 's/^/  /' "$work/err" >&2
    failures=$((failures + 1))
  else
    echo "ok: lumorith-bench $* -> $got"
  fi
}

# Numbers beyond 32 bits are not cut down to a number in range.
expect 2 "--frames wants a whole number from 1 to 100000" --frames 4294967297 --effects 1
expect 2 "--frames wants a whole number from 1 to 100000" --frames 99999999999999999999999 --effects 1
expect 2 "--frames wants a whole number from 1 to 100000" --frames 0 --effects 1
expect 2 "--canvas width wants a whole number from 1 to 16000" --canvas 4294968576x720 --effects 1
expect 2 "--canvas height wants a whole number from 1 to 16000" --canvas 1280x-720 --effects 1
expect 2 "--seed wants a whole number" --seed -1 --effects 1
expect 2 "--threads wants a whole number from 1 to 64" --threads 0 --effects 1
expect 2 "--threads wants a whole number from 1 to 64" --threads 4294967297 --effects 1
# Effect lists: an empty item is named; 0 is outside 1 to 502, as the usage says.
expect 2 "item 2 of '1,,2' is empty" --effects 1,,2 --frames 1
expect 2 "item 2 of '1,' is empty" --effects 1, --frames 1
expect 2 "--effects wants a whole number from 1 to 502: 0" --effects 0 --frames 1
expect 2 "--effects wants a whole number from 1 to 502: 503" --effects 500-503 --frames 1
expect 2 "runs backwards" --effects 5-3 --frames 1
grep -qF "from 1 to 502" <("$bench" --help 2>&1) || { echo "FAIL: usage names 1 to 502" >&2; failures=$((failures + 1)); }

# A folder that exists but takes no files (even as root): a failure, not success.
expect 1 "cannot write /proc/effect-000.png" --effects 1 --frames 1 --png /proc

# The output: settings on a comment line, then a header and rows of six fields.
if "$bench" --effects 1-2 --frames 1 --canvas 320x180 --seed 7 --threads 2 >"$work/out" 2>"$work/err"; then
  if ! grep -qx "# canvas 320x180, 1 frames, seed 7, 2 threads" "$work/out"; then
    echo "FAIL: no settings comment line" >&2; failures=$((failures + 1))
  fi
  fields=$(grep -v '^# summary' "$work/out" | grep -v '^# canvas' | awk -F'\t' '{print NF}' | sort -u)
  if [ "$fields" != "6" ]; then
    echo "FAIL: header and rows do not all have six fields: $fields" >&2; failures=$((failures + 1))
  fi
  rows=$(grep -vc '^#' "$work/out")
  [ "$rows" = "3" ] || { echo "FAIL: $rows rows, wanted the floor and effects 1 and 2" >&2; failures=$((failures + 1)); }
  echo "ok: table with settings comment"
else
  echo "FAIL: a plain run exited non-zero" >&2; cat "$work/err" >&2; failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "bench options: all passed"
