#!/usr/bin/env bash
# Times two builds of lumorith-bench against each other on a machine whose
# load comes and goes. Round 1 runs A then B, round 2 B then A, and so on:
# the second of two runs in a row can come out slower. Each effect's figure
# is the median of its per-round ratios B/A, which a slow change of load
# touches less than a ratio of medians taken apart.
#
# usage: tools/compare_builds.sh BENCH_A BENCH_B ROUNDS [lumorith-bench options]
#   e.g. tools/compare_builds.sh old/lumorith-bench build/bin/lumorith-bench 6 \
#          --effects 472,473 --frames 5 --threads 1
# Prints, per effect (the floor, effect 0, first): number, name, A's and
# B's median milliseconds over the rounds, the median ratio B/A as a change
# in percent, and the lowest and highest ratio.
set -euo pipefail

if [ $# -lt 3 ] || ! [[ $3 =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 BENCH_A BENCH_B ROUNDS [lumorith-bench options]" >&2
  exit 2
fi
a=$1 b=$2 rounds=$3
shift 3
for bench in "$a" "$b"; do
  if ! [ -x "$bench" ]; then
    echo "$0: $bench is not an executable" >&2
    exit 2
  fi
done

runs=$(mktemp)
trap 'rm -f "$runs"' EXIT
for ((r = 1; r <= rounds; r++)); do
  order="A B"
  ((r % 2 == 0)) && order="B A"
  for which in $order; do
    bench=$a
    [ "$which" = B ] && bench=$b
    # The table's lines, the floor (effect 0) among them; comments left out.
    "$bench" "$@" | awk -F'\t' -v w="$which" -v r="$r" '!/^#/ { print r "\t" w "\t" $1 "\t" $2 "\t" $4 }' >>"$runs"
  done
done

sort -t$'\t' -k3,3n -k1,1n "$runs" | awk -F'\t' '
  function median(v, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  function flush(   i, n, ratios, as, bs, lo, hi) {
    if (!started) return
    n = 0
    for (i in msA) if (i in msB) { n++; ratios[n] = msB[i] / msA[i]; as[n] = msA[i]; bs[n] = msB[i] }
    if (n == 0) return
    lo = hi = ratios[1]
    for (i = 2; i <= n; i++) { if (ratios[i] < lo) lo = ratios[i]; if (ratios[i] > hi) hi = ratios[i] }
    printf "%s\t%s\t%.2f\t%.2f\t%+.1f%%\t%+.1f%%\t%+.1f%%\n", effect, name, median(as, n), median(bs, n),
           100 * (median(ratios, n) - 1), 100 * (lo - 1), 100 * (hi - 1)
    delete msA; delete msB
  }
  BEGIN { print "# effect\tname\tA_ms\tB_ms\tB/A\tlowest\thighest" }
  !started || $3 != effect { flush(); started = 1; effect = $3; name = $4 }
  { if ($2 == "A") msA[$1] = $5; else msB[$1] = $5 }
  END { flush() }
'
