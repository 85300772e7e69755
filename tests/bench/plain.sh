#!/bin/bash
# Every effect's frames drawn with the layer's own routes are the picture
# plain Cairo draws, within 2 levels per channel.
#   plain.sh LUMORITH_BENCH PNG_DIFF
set -u
bench=$1
diff=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for mode in fast plain; do
  flag=()
  [ "$mode" = plain ] && flag=(--plain)
  if ! "$bench" --effects all --frames 2 --canvas 320x180 "${flag[@]}" --png "$work/$mode" >"$work/out-$mode" 2>&1; then
    echo "FAIL: the $mode run failed" >&2
    tail -5 "$work/out-$mode" >&2
    exit 1
  fi
done
count=$(ls "$work/fast" | wc -l)
[ "$count" -eq 503 ] || { echo "FAIL: $count pictures, wanted the floor and 502 effects" >&2; exit 1; }
"$diff" "$work/fast" "$work/plain" --all >"$work/diff" || { echo "FAIL: png-diff failed" >&2; exit 1; }
# Lines: file, largest channel difference (-1: unreadable or sizes differ), count.
over=$(awk -F'\t' 'NF >= 2 && ($2 < 0 || $2 > 2) {print $1 " differs by " $2}' "$work/diff")
if [ -n "$over" ]; then
  echo "FAIL: pictures beyond 2 levels from plain Cairo:" >&2
  echo "$over" >&2
  exit 1
fi
tail -1 "$work/diff"
echo "plain: all 502 effects within 2 levels of plain Cairo"
