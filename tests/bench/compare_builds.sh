#!/usr/bin/env bash
# tools/compare_builds.sh against two stand-in benches whose milliseconds
# are known: each effect's figure is the median of its per-round ratios,
# the rounds alternate which build runs first, and bad arguments exit 2.
#   usage: tests/bench/compare_builds.sh path/to/tools/compare_builds.sh
set -uo pipefail
compare=$1
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A stand-in bench: one table per run, its milliseconds taken in turn from
# a list; each run appends its name to the shared log.
fake() {
  local name=$1 list=$2
  cat >"$work/$name" <<SCRIPT
#!/usr/bin/env bash
n=\$(cat "$work/$name.count" 2>/dev/null || echo 0)
echo \$((n + 1)) >"$work/$name.count"
echo $name >>"$work/log"
set -- $list
shift \$((n * 2))
printf '# canvas 1280x720\n# effect\tname\tcalls\tmedian_ms\tmax_ms\tlit_pixels\n'
printf '0\t(floor: no effect)\t0\t0.5\t0.6\t0\n'
printf '7\tSeven\t1\t%s\t0\t0\n' "\$1"
printf '12\tTwelve Stars\t1\t%s\t0\t0\n' "\$2"
SCRIPT
  chmod +x "$work/$name"
}
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Rounds: effect 7 takes A 10 10 20 and B 11 12 20 ms, effect 12 A 4 4 4
# and B 2 2 8: the medians of the ratios are +10% and -50%, where the
# ratios of the medians would say +20% and -50%.
fake A "10 4 10 4 20 4"
fake B "11 2 12 2 20 8"
out=$("$compare" "$work/A" "$work/B" 3 2>"$work/err") || fail "exited $? on good arguments: $(cat "$work/err")"
line7=$(grep -P '^7\t' <<<"$out")
line12=$(grep -P '^12\t' <<<"$out")
[ "$line7" = $'7\tSeven\t10.00\t12.00\t+10.0%\t+0.0%\t+20.0%' ] || fail "effect 7: '$line7'"
[ "$line12" = $'12\tTwelve Stars\t4.00\t2.00\t-50.0%\t-50.0%\t+100.0%' ] || fail "effect 12: '$line12'"
[ "$(grep -P '^0\t' <<<"$out")" = $'0\t(floor: no effect)\t0.50\t0.50\t+0.0%\t+0.0%\t+0.0%' ] || fail "the floor: $out"
[ "$(tr '\n' ' ' <"$work/log")" = "A B B A A B " ] || fail "run order: $(tr '\n' ' ' <"$work/log")"

for args in "$work/A $work/B" "$work/A $work/B 0" "$work/A $work/B two" "$work/A $work/missing 2"; do
  # shellcheck disable=SC2086
  "$compare" $args >/dev/null 2>&1
  status=$?
  [ "$status" = 2 ] || fail "arguments '$args' exited $status (wanted 2)"
done

[ "$failures" = 0 ] && echo "compare_builds: all checks passed"
exit $((failures > 0))
