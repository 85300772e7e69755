#!/usr/bin/env bash
# lumorith-bench's options: out-of-range numbers, signs, unknown options, bad
# effect lists, a picture folder that can't be written and a table that can't
# be written are errors with a non-zero exit, found before any frame runs
# where they can be; --help is the output; the output reads as a table with
# its settings on a comment line.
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
  # A check made too late shows as a run that does not end.
  timeout 120 "$bench" "$@" >"$work/out" 2>"$work/err"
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

# One rule for every number: digits only, so a leading '+' is refused everywhere.
expect 2 "--effects wants a whole number from 1 to 502, not '+5'" --effects +5 --frames 1
expect 2 "--effects wants a whole number from 1 to 502, not '+7'" --effects 1-+7 --frames 1
expect 2 "--seed wants a whole number from 0 to 18446744073709551615, not '+5'" --seed +5 --effects 1
expect 2 "--frames wants a whole number from 1 to 100000, not '+5'" --frames +5 --effects 1
expect 2 "--threads wants a whole number from 1 to 64, not '+2'" --threads +2 --effects 1
expect 2 "--canvas width wants a whole number from 1 to 16000, not '+64'" --canvas +64x64 --effects 1
expect 2 "--seed wants a whole number from 0 to 18446744073709551615: 18446744073709551616" \
  --seed 18446744073709551616 --effects 1
# An option that does not exist is named as such, not as one missing its value.
expect 2 "unknown option bogus" bogus
expect 2 "unknown option --frame" --frame 3
expect 2 "missing value after --frames" --effects 1 --frames
expect 2 "--png wants a folder" --png "" --effects 1

# Routes switched off by name: each name the usage lists is taken, alone and
# in a list; an unknown or empty one is a usage error naming the known ones.
routes=$("$bench" --help | sed -n 's/^  routes: //p' | tr -d ' ')
[ -n "$routes" ] || { echo "FAIL: the usage names no routes" >&2; failures=$((failures + 1)); }
# accepts ARGS...: a run that ends with status 0.
accepts() {
  if timeout 120 "$bench" "$@" >"$work/out" 2>"$work/err"; then
    echo "ok: lumorith-bench $* -> 0"
  else
    echo "FAIL: lumorith-bench $* exited $?, stderr: $(cat "$work/err")" >&2; failures=$((failures + 1))
  fi
}
for route in ${routes//,/ }; do
  accepts --without "$route" --effects 1 --frames 1 --canvas 64x64
done
accepts --without "$routes" --plain --effects 1 --frames 1 --canvas 64x64
expect 2 "--without: unknown route 'bogus'; the routes are small-masks, first-sights" --without boxes,bogus --effects 1
expect 2 "--without: unknown route ''" --without boxes, --effects 1
expect 2 "missing value after --without" --effects 1 --without
# layer-bench takes the same names, by the same rule.
layer=$(dirname "$bench")/layer-bench
if [ -x "$layer" ]; then
  "$layer" --without Boxes --repeat 1 --case none >"$work/out" 2>"$work/err"
  got=$?
  if [ "$got" = 2 ] && grep -qF "unknown route 'Boxes'; the routes are small-masks" "$work/err"; then
    echo "ok: layer-bench --without Boxes -> 2"
  else
    echo "FAIL: layer-bench --without Boxes exited $got, stderr: $(cat "$work/err")" >&2; failures=$((failures + 1))
  fi
  if ! "$layer" --without "$routes" --repeat 1 --case none >"$work/out" 2>"$work/err"; then
    echo "FAIL: layer-bench refused every known route: $(cat "$work/err")" >&2; failures=$((failures + 1))
  fi
fi

# --help: the usage on standard output, status 0; an output that takes
# nothing makes it a failure.
if "$bench" --help >"$work/out" 2>"$work/err" && grep -q "^usage: lumorith-bench" "$work/out" && [ ! -s "$work/err" ]; then
  echo "ok: --help prints the usage to standard output"
else
  echo "FAIL: --help did not print the usage to standard output with status 0" >&2; failures=$((failures + 1))
fi
"$bench" --help >/dev/full 2>"$work/err"
got=$?
if [ "$got" = 1 ] && grep -qF "cannot write the usage: No space left on device" "$work/err"; then
  echo "ok: --help > /dev/full -> 1"
else
  echo "FAIL: --help > /dev/full exited $got, stderr: $(cat "$work/err")" >&2; failures=$((failures + 1))
fi

# Options are all checked before anything is made: a bad one after --png
# leaves no folder behind.
expect 2 "--frames wants a whole number from 1 to 100000: 0" --png "$work/newdir" --frames 0
[ ! -e "$work/newdir" ] || { echo "FAIL: a refused run made the --png folder" >&2; failures=$((failures + 1)); }

# A folder that exists but takes no files (even as root): a failure, not success.
expect 1 "cannot write in the folder /proc: " --effects 1 --frames 1 --png /proc
# ...found before the first frame: every effect at the most frames would not end.
expect 1 "cannot write in the folder /proc: " --effects all --frames 100000 --png /proc
[ ! -s "$work/out" ] || { echo "FAIL: frames ran before the --png folder was found unwritable" >&2; failures=$((failures + 1)); }
# A picture that cannot be written says why, in the system's words.
mkdir -p "$work/pics/effect-001.png"
expect 1 "cannot write $work/pics/effect-001.png: Is a directory" --effects 1-2 --frames 1 --canvas 64x64 --png "$work/pics"
[ -s "$work/pics/effect-002.png" ] || { echo "FAIL: one picture that failed stopped the others" >&2; failures=$((failures + 1)); }

# A table that cannot be written is a failure with a reason, not a success.
"$bench" --effects 1 --frames 1 >/dev/full 2>"$work/err"
got=$?
if [ "$got" = 1 ] && grep -qF "cannot write the table: No space left on device" "$work/err"; then
  echo "ok: lumorith-bench --effects 1 --frames 1 > /dev/full -> 1"
else
  echo "FAIL: lumorith-bench > /dev/full exited $got (wanted 1), stderr: $(cat "$work/err")" >&2
  failures=$((failures + 1))
fi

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

# --frame-times: a line per effect, the floor first, each with its number
# and one time per frame; the table stays as it is. A file that cannot be
# made is found before any frame runs.
if "$bench" --effects 1-2 --frames 3 --canvas 64x64 --frame-times "$work/times" >"$work/out" 2>"$work/err"; then
  got=$(grep -v '^#' "$work/times" | awk -F'\t' '{print $1 ":" NF}' | tr '\n' ' ')
  [ "$got" = "0:4 1:4 2:4 " ] || { echo "FAIL: frame times lines: $got" >&2; failures=$((failures + 1)); }
  grep -v '^#' "$work/times" | cut -f2- | tr '\t' '\n' | grep -qvE '^[0-9]+\.[0-9]{3}$' &&
    { echo "FAIL: a frame time is not milliseconds" >&2; failures=$((failures + 1)); }
  fields=$(grep -v '^# summary' "$work/out" | grep -v '^# canvas' | awk -F'\t' '{print NF}' | sort -u)
  [ "$fields" = "6" ] || { echo "FAIL: --frame-times changed the table: $fields" >&2; failures=$((failures + 1)); }
  echo "ok: --frame-times writes every frame"
else
  echo "FAIL: a run with --frame-times exited non-zero: $(cat "$work/err")" >&2; failures=$((failures + 1))
fi
expect 2 "--frame-times wants a file" --frame-times "" --effects 1
expect 2 "missing value after --frame-times" --effects 1 --frame-times
expect 1 "cannot write $work/no/such/times: No such file or directory" \
  --effects all --frames 100000 --frame-times "$work/no/such/times"
expect 1 "cannot write the frame times to /dev/full: No space left on device" \
  --effects 1 --frames 1 --canvas 64x64 --frame-times /dev/full

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "bench options: all passed"
