#!/usr/bin/env bash
# Benchmark of the record windows, under one Xvfb:
#  1. start-up of the bare window (nothing added) against the same window with Qt Charts
#     linked, started in turn: what the charts would cost the game's start-up if linked;
#  2. the store's size after 100 whole games played by a bot through the rules, copied
#     over and over for a larger history when more games are asked for;
#  3. 成長の記録 for the last of them (three full years) and 先輩たちの記録 with all of them,
#     each opened in turn with a bare window in the same process: time to first paint and
#     the memory each takes.
# Usage: scripts/records-bench.sh [runs] [games]     (default 15 runs, 100 games;
#        6000 games make about a million history rows)
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xvfb.sh
runs=${1:-15}
games=${2:-100}
build=${ZANMATO_BENCH_BUILD:-build/default}
cmake --build "$build" --target bench_bare_window records_bench_charts_window records_bench zanmato_records \
  >/dev/null || exit 1
bare=$(realpath "$build/tests/bench/bench_bare_window")
charts=$(realpath "$build/tests/screens/records_bench_charts_window")
bench=$(realpath "$build/tests/screens/records_bench")
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work" 1280x1024 || { echo "records-bench: Xvfb did not start" >&2; exit 1; }

# Milliseconds from the program's start to its first paint, as the game's own marks say.
painted_after() {
  local start log="$work/marks" p
  start=$EPOCHREALTIME
  ZANMATO_BENCH_MARKS=1 "$1" 2>"$log" &
  p=$!
  for _ in $(seq 1 600); do grep -q 'bench-mark painted' "$log" && break; sleep 0.05; done
  kill "$p" 2>/dev/null
  wait "$p" 2>/dev/null
  awk -v s="$start" '/bench-mark painted/ {printf "%.1f\n", ($3 - s) * 1000}' "$log"
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

: >"$work/bare" ; : >"$work/charts"
for _ in $(seq 1 "$runs"); do
  painted_after "$bare" >>"$work/bare"
  painted_after "$charts" >>"$work/charts"
done
b=$(median <"$work/bare"); c=$(median <"$work/charts")
echo "start-up to first paint, median of $runs: bare window $b ms, with Qt Charts linked $c ms" \
     "(+$(awk -v b="$b" -v c="$c" 'BEGIN {printf "%.1f", c - b}') ms)"

played=$(( games < 100 ? games : 100 ))
"$bench" fill "$work/store.sqlite" "$played" || exit 1
[ "$games" -gt "$played" ] && { "$bench" grow "$work/store.sqlite" "$games" || exit 1; }
"$bench" open "$work/store.sqlite" "$runs" || exit 1
