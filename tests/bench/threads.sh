#!/bin/bash
# Every effect's frames are the same picture, to the bit, whether the large
# shapes are rasterised on one thread or shared among several.
#   threads.sh LUMORITH_BENCH
set -u
bench=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for t in 1 4; do
  if ! "$bench" --effects all --frames 2 --canvas 320x180 --threads "$t" --png "$work/t$t" >"$work/out$t" 2>&1; then
    echo "FAIL: the run on $t threads failed" >&2
    tail -5 "$work/out$t" >&2
    exit 1
  fi
done
count=$(ls "$work/t1" | wc -l)
[ "$count" -eq 503 ] || { echo "FAIL: $count pictures, wanted the floor and 502 effects" >&2; exit 1; }
differ=0
for f in "$work"/t1/*.png; do
  if ! cmp -s "$f" "$work/t4/$(basename "$f")"; then
    echo "FAIL: $(basename "$f") differs between 1 and 4 threads" >&2
    differ=$((differ + 1))
  fi
done
[ "$differ" -eq 0 ] || exit 1
echo "threads: all 502 pictures the same on 1 and 4 threads"
