#!/usr/bin/env bash
# Every frame of two builds of lumorith-bench, on 1, 2 and 8 threads, for a
# table of each effect's medians and worst frame before and after a change.
# Load on a shared machine only ever slows a frame, so each frame's least
# time over the rounds is taken, and the median and the worst of those per
# effect. The builds run in turn, eight effects to a process (one process
# an effect would time its start-up), the order swapped from one round and
# set of effects to the next: the second of two runs in a row can come out
# slower.
#
# usage: tools/frame_table.sh BENCH_A BENCH_B ROUNDS EFFECTS
#   e.g. tools/frame_table.sh old/lumorith-bench build/bin/lumorith-bench 3 472,299,300
# Frames are the benchmark's 15 at 1280x720, seed 1. Prints a Markdown
# table, slowest first by B on one thread: number, name, then A's and B's
# medians on 1, 2 and 8 threads, and B's worst frame on one thread (ms).
set -euo pipefail

if [ $# -ne 4 ] || ! [[ $3 =~ ^[1-9][0-9]*$ ]] || ! [[ $4 =~ ^[0-9]+(,[0-9]+)*$ ]]; then
  echo "usage: $0 BENCH_A BENCH_B ROUNDS EFFECTS (numbers, comma-separated)" >&2
  exit 2
fi
a=$1 b=$2 rounds=$3
for bench in "$a" "$b"; do
  if ! [ -x "$bench" ]; then
    echo "$0: $bench is not an executable" >&2
    exit 2
  fi
done
IFS=, read -ra effects <<<"$4"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((r = 1; r <= rounds; r++)); do
  for ((c = 0; c < ${#effects[@]}; c += 8)); do
    list=$(IFS=,; echo "${effects[*]:c:8}")
    order="A B"
    (((r + c / 8) % 2 == 0)) && order="B A"
    for threads in 1 2 8; do
      for which in $order; do
        bench=$a
        [ "$which" = B ] && bench=$b
        "$bench" --effects "$list" --frames 15 --canvas 1280x720 --seed 1 --threads "$threads" \
          --frame-times "$work/frames" | awk -F'\t' '!/^#/ && $1 != 0 { print $1 "\t" $2 }' >>"$work/names"
        # A line an effect: its number, then its frames' milliseconds.
        awk -v w="$which" -v t="$threads" '!/^#/ && $1 != 0 { print w, t, $0 }' "$work/frames" >>"$work/runs"
      done
    done
  done
done

echo "| # | effect | 1 thread A | B | 2 threads A | B | 8 threads A | B | worst frame, 1 thread, B |"
echo "|---|---|---|---|---|---|---|---|---|"
awk -F'\t' '
# The median and the largest of the frames least times of key.
function figures(key,    n, i, j, v, s) {
  n = frames[key]
  for (i = 1; i <= n; ++i) v[i] = least[key SUBSEP i]
  for (i = 2; i <= n; ++i) {
    s = v[i]
    for (j = i - 1; j >= 1 && v[j] > s; --j) v[j + 1] = v[j]
    v[j + 1] = s
  }
  median = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  worst = v[n]
}
function cell(w, t, e) {
  if (!((w SUBSEP t SUBSEP e) in seen)) return "-"
  figures(w SUBSEP t SUBSEP e)
  return sprintf("%.1f", median)
}
NR == FNR { name[$1] = $2; next }
{
  n = split($0, f, " ")
  key = f[1] SUBSEP f[2] SUBSEP f[3]
  seen[key] = 1
  frames[key] = n - 3
  for (i = 4; i <= n; ++i) {
    k = key SUBSEP (i - 3)
    if (!(k in least) || f[i] + 0 < least[k]) least[k] = f[i] + 0
  }
}
END {
  for (e in name) {
    slowest = 0
    worstB = "-"
    if (("B" SUBSEP 1 SUBSEP e) in seen) {
      figures("B" SUBSEP 1 SUBSEP e)
      slowest = median
      worstB = sprintf("%.0f", worst)
    }
    printf "%012.3f\t| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", slowest, e, name[e], cell("A", 1, e),
           cell("B", 1, e), cell("A", 2, e), cell("B", 2, e), cell("A", 8, e), cell("B", 8, e), worstB
  }
}' "$work/names" "$work/runs" | sort -r | cut -f2-
