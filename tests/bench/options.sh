#!/usr/bin/env bash
# The benchmarks' options, read and reported one way by all three
# (lumorith-bench, layer-bench, soak-bench): out-of-range numbers, signs,
# unknown options, bad effect lists, a picture folder that can't be written
# and a table that can't be written are errors with a non-zero exit, found
# before any frame runs where they can be; --help is the output; the output
# reads as a table with its settings on a comment line.
#   usage: tests/bench/options.sh path/to/lumorith-bench
# (layer-bench and soak-bench are taken from the same folder)
set -uo pipefail
bench=$1
layer=$(dirname "$bench")/layer-bench
soak=$(dirname "$bench")/soak-bench
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# check PROGRAM OUTPUT STATUS "TEXT IN STDERR" ARGS...: a run with its
# standard output to OUTPUT.
check() {
  local program=$1 output=$2 want=$3 text=$4
  shift 4
  # A check made too late shows as a run that does not end.
  timeout 120 "$program" "$@" >"$output" 2>"$work/err"
  local got=$? to=""
  [ "$output" = "$work/out" ] || to=" > $output"
  if [ "$got" != "$want" ] || ! grep -qF -- "$text" "$work/err"; then
    echo "FAIL: $(basename "$program") $*$to exited $got (wanted $want), stderr:" >&2
    sed 's/^/  /' "$work/err" >&2
    failures=$((failures + 1))
  else
    echo "ok: $(basename "$program") $*$to -> $got"
  fi
}
# expect_of PROGRAM STATUS "TEXT IN STDERR" ARGS...
expect_of() {
  local program=$1
  shift
  check "$program" "$work/out" "$@"
}
# expect STATUS "TEXT IN STDERR" ARGS...: lumorith-bench.
expect() { expect_of "$bench" "$@"; }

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
expect_of "$layer" 2 "unknown route 'Boxes'; the routes are small-masks" --without Boxes --repeat 1
# One case, one frame each way: a run that ends at once.
quick=(--case round-squares --repeat 1)
if "$layer" --without "$routes" "${quick[@]}" >"$work/out" 2>"$work/err" && grep -q '^round-squares ' "$work/out"; then
  echo "ok: layer-bench --without every route ${quick[*]} -> 0"
else
  echo "FAIL: layer-bench refused every known route or printed no row: $(cat "$work/err")" >&2; failures=$((failures + 1))
fi

# layer-bench checks its options as lumorith-bench does, before any case runs.
expect_of "$layer" 2 "unknown option --bogus" "${quick[@]}" --bogus
expect_of "$layer" 2 "missing value after --repeat" "${quick[@]}" --repeat
expect_of "$layer" 2 "--repeat wants a whole number from 1 to 100000, not 'abc'" "${quick[@]}" --repeat abc
expect_of "$layer" 2 "--repeat wants a whole number from 1 to 100000, not '-5'" "${quick[@]}" --repeat -5
expect_of "$layer" 2 "--threads wants a whole number from 1 to 64: 0" "${quick[@]}" --threads 0
expect_of "$layer" 2 "--threads wants a whole number from 1 to 64: 99999" "${quick[@]}" --threads 99999
expect_of "$layer" 2 "--case: unknown case 'nosuch'" --repeat 1 --case nosuch
grep -qF "cases: small-ovals, " "$work/err" || { echo "FAIL: layer-bench's usage names no cases" >&2; failures=$((failures + 1)); }
# soak-bench too.
expect_of "$soak" 2 "unknown option --bogus" --effects 1 --frames 1 --canvas 64x64 --bogus
expect_of "$soak" 2 "missing value after --budget" --effects 1 --frames 1 --canvas 64x64 --budget
expect_of "$soak" 2 "--effects wants a whole number from 1 to 502: 503" --effects 503 --frames 1

# --help: the usage on standard output with the ranges and the exit
# statuses, status 0; an output that takes nothing makes it a failure.
# PROGRAM|A RANGE THE USAGE GIVES
for entry in "$bench|--frames 1 to 100000" "$layer|--repeat 1 to 100000" "$soak|--seed 0 to 18446744073709551615"; do
  program=${entry%%|*} range=${entry#*|}
  name=$(basename "$program")
  if timeout 120 "$program" --help >"$work/out" 2>"$work/err" && grep -q "^usage: $name" "$work/out" &&
     grep -qF -- "$range" "$work/out" && grep -qF -- "--threads 1 to 64" "$work/out" &&
     grep -qF "exit status: 0 done, 1 " "$work/out" && grep -qF ", 2 bad options" "$work/out" && [ ! -s "$work/err" ]; then
    echo "ok: $name --help prints the usage, ranges and exit statuses to standard output"
  else
    echo "FAIL: $name --help did not print the usage with ranges ('$range') and exit statuses to standard output" \
      "with status 0" >&2
    failures=$((failures + 1))
  fi
  check "$program" /dev/full 1 "$name: cannot write the usage: No space left on device" --help
done

# A table that cannot be written is a failure with the system's reason, found
# at its first line: the longest run each takes would not end.
check "$bench" /dev/full 1 "lumorith-bench: cannot write the table: No space left on device" --effects all --frames 100000
check "$layer" /dev/full 1 "layer-bench: cannot write the table: No space left on device" --case pixel-plots --repeat 100000
check "$soak" /dev/full 1 "soak-bench: cannot write the table: No space left on device" --effects all --frames 100000

# soak-bench takes every seed lumorith-bench takes.
if "$soak" --seed 18446744073709551615 --effects 1 --frames 1 --canvas 64x64 >"$work/out" 2>"$work/err" &&
   grep -qF "seed 18446744073709551615," "$work/out"; then
  echo "ok: soak-bench --seed 18446744073709551615 -> 0"
else
  echo "FAIL: soak-bench refused the largest seed: $(cat "$work/err")" >&2; failures=$((failures + 1))
fi
expect_of "$soak" 2 "--seed wants a whole number from 0 to 18446744073709551615: 18446744073709551616" \
  --seed 18446744073709551616 --effects 1

# Options are all checked before anything is made: a bad one after --png
# leaves no folder behind.
expect 2 "--frames wants a whole number from 1 to 100000: 0" --png "$work/newdir" --frames 0
[ ! -e "$work/newdir" ] || { echo "FAIL: a refused run made the --png folder" >&2; failures=$((failures + 1)); }

# Pictures, the same way in both benchmarks that write them: an empty name is
# a bad option; a name that is a file, or a folder that exists but takes no
# files (even as root), is a failure with the reason found before the first
# frame (every effect at the most frames would not end); a picture that
# cannot be written says why, in the system's words, and the others are
# still written.
touch "$work/file"
for program in "$bench" "$soak"; do
  name=$(basename "$program")
  expect_of "$program" 2 "$name: --png wants a folder, not an empty name" --png "" --effects 1 --frames 1 --canvas 64x64
  expect_of "$program" 1 "$name: cannot make the folder $work/file: Not a directory" \
    --effects all --frames 100000 --png "$work/file"
  expect_of "$program" 1 "$name: cannot write in the folder /proc: " --effects all --frames 100000 --png /proc
  [ ! -s "$work/out" ] || { echo "FAIL: $name ran frames before the --png folder was found unwritable" >&2; failures=$((failures + 1)); }
  grep -qE "cannot write in the folder /proc: [A-Za-z]" "$work/err" ||
    { echo "FAIL: $name gave no reason for the unwritable folder" >&2; failures=$((failures + 1)); }
  mkdir -p "$work/pics-$name/effect-001.png"
  expect_of "$program" 1 "$name: cannot write $work/pics-$name/effect-001.png: Is a directory" \
    --effects 1-2 --frames 1 --canvas 64x64 --png "$work/pics-$name"
  [ -s "$work/pics-$name/effect-002.png" ] ||
    { echo "FAIL: $name: one picture that failed stopped the others" >&2; failures=$((failures + 1)); }
done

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
