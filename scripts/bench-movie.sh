#!/usr/bin/env bash
# Benchmark of the title's intro movie against a bare Qt window (500 x 346, nothing added),
# under one Xvfb: while the movie plays, the movie program's resident memory, the resident
# memory of the game and the movie program together, and their CPU over 10 s; after the title
# has closed, whether a decoder library is mapped in the game and a movie program is left.
# Several builds of the game may be compared; the runs are interleaved and the order turns
# every run, so that drift on a shared machine falls on all alike. Prints medians.
# Usage: scripts/bench-movie.sh RUNS GAME...    (GAME: a built zanmato, media/ beside it)
# Public tools only: Xvfb, xdotool, ImageMagick, /proc.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xvfb.sh
. scripts/lib/game_window.sh
. scripts/lib/game_home.sh

runs=${1:?runs}
shift
[ $# -ge 1 ] || { echo "usage: $0 RUNS GAME..." >&2; exit 2; }
games=()
for g in "$@"; do games+=("$(realpath "$g")"); done
build=${ZANMATO_BENCH_BUILD:-build/default}
cmake --build "$build" --target bench_plain_window >/dev/null || exit 1
bare=$(realpath "$build/tests/bench/bench_plain_window")
window=10
timeout_s=60
px() { echo "$1"; }   # the windows at 1x: logical pixels are screen pixels

work=$(mktemp -d)
xvfb_pid="" pid=""
trap 'stop_and_remove "$work" "$pid" "$xvfb_pid"' EXIT
start_xvfb "$work" 1280x1024 || { echo "bench-movie: Xvfb did not start" >&2; exit 1; }
hz=$(getconf CLK_TCK)
raw="$build/bench-movie-runs.txt"
: >"$raw"

# The game's movie programs (it also starts a music program, which is not one).
movie_children() { ps -o pid=,comm= --ppid "$1" 2>/dev/null | awk '$2 == "zanmato-movie" {print $1}'; }
rss_kib() { awk '/^VmRSS/ {print $2}' "/proc/$1/status" 2>/dev/null; }
ticks() { awk '{sub(/^.*\) /, ""); print $12 + $13}' "/proc/$1/stat" 2>/dev/null; }
record() { echo "$run $1 $2" >>"$raw"; }

movie_child() { movie=$(movie_children "$pid" | head -n1); [ -n "$movie" ]; }

bare_run() {
  fresh_home "$work"
  "$bare" >/dev/null 2>&1 &
  pid=$!
  sleep 5
  record bare.rss "$(rss_kib "$pid")"
  kill "$pid"; wait "$pid" 2>/dev/null; pid=""
}

game_run() {
  local name=$1 game=$2 c0 c1 m0 m1 t0 t1
  fresh_home "$work"
  "$game" >"$work/game.log" 2>&1 &
  pid=$!
  wait_for window_of_size 500 346 && wait_for movie_child || { echo "bench: $name: no movie" >&2; kill "$pid"; wait "$pid" 2>/dev/null; pid=""; return; }
  local title=$found
  sleep 3
  c0=$(ticks "$pid"); m0=$(ticks "$movie"); t0=$EPOCHREALTIME
  sleep "$window"
  c1=$(ticks "$pid"); m1=$(ticks "$movie"); t1=$EPOCHREALTIME
  record "$name.cpu" "$(awk -v a=$((c1 - c0 + m1 - m0)) -v t0="$t0" -v t1="$t1" -v hz="$hz" 'BEGIN {printf "%.2f", a / hz / (t1 - t0) * 100}')"
  record "$name.movie_rss" "$(rss_kib "$movie")"
  record "$name.sum_rss" "$(( $(rss_kib "$pid") + $(rss_kib "$movie") ))"
  click_in "$title" 250 170
  wait_for menu_shown "$title" || echo "bench: $name: no title menu" >&2
  click_in "$title" 250 277   # つづきから: an empty store starts a new game, and the title closes
  wait_for window_of_size 637 || echo "bench: $name: no main window" >&2
  sleep 3
  record "$name.decoder_maps" "$(grep -c -E 'libmpeg2|libav(codec|format)|libgst' "/proc/$pid/maps")"
  record "$name.movie_left" "$(movie_children "$pid" | wc -l)"
  kill "$pid"; wait "$pid" 2>/dev/null; pid=""
}

n=${#games[@]}
for run in $(seq 1 "$runs"); do
  for k in $(seq 0 "$n"); do
    i=$(( (k + run) % (n + 1) ))
    if [ "$i" = "$n" ]; then bare_run; else game_run "game$i" "${games[$i]}"; fi
  done
  echo "bench-movie: run $run of $runs done"
done

median() {
  awk -v m="$1" '$2 == m {print $3}' "$raw" | sort -g \
    | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
mib() { awk -v k="$1" 'BEGIN {if (k == "nan") print "nan"; else printf "%.1f", k / 1024}'; }
bare_rss=$(median bare.rss)
echo
echo "medians of $runs interleaved runs; bare Qt window: $(mib "$bare_rss") MiB resident"
printf '%-60s %s\n' "game" "movie MiB | game+movie MiB (x bare) | cpu % of a core | decoder maps, movie left after the title"
for i in $(seq 0 $((n - 1))); do
  s=$(median "game$i.sum_rss")
  printf '%-60s %5s | %6s (%sx) | %5s | %s, %s\n' "${games[$i]}" "$(mib "$(median "game$i.movie_rss")")" "$(mib "$s")" \
    "$(awk -v a="$s" -v b="$bare_rss" 'BEGIN {printf "%.2f", a / b}')" "$(median "game$i.cpu")" \
    "$(median "game$i.decoder_maps")" "$(median "game$i.movie_left")"
done
echo "targets: movie <= 30 MiB, game+movie <= 2x bare, cpu <= 5 %, no decoder map and no movie program after the title"
echo "raw: $raw"
