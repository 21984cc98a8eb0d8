#!/usr/bin/env bash
# Benchmark of the game at its zooms on a 3840 x 2160 screen: for 100 %, 200 %, 300 % and full
# screen, resident memory of the main window after 5 s idle; with a shot armed and the mouse moving
# over the target (200 moves a second for 10 s), the CPU of the game and how far each frame of the
# sight strip lags the mouse move it follows; and how long a change of zoom (Ctrl + "-" and
# Ctrl + "+", or F11 twice in full screen) takes to reach the screen. Prints medians over the runs,
# each against its target.
# Usage: scripts/bench-zoom.sh [RUNS]   (default 3; every run goes through every zoom in turn)
# Raw figures: <build>/bench-zoom-runs.txt; the last run's armed shot at each zoom:
# <build>/bench-zoom-<zoom>.png. Public tools only: Xvfb, xdotool, ImageMagick, /proc.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xvfb.sh
. scripts/lib/proc.sh
. scripts/lib/game_home.sh
. scripts/lib/game_area.sh

runs=${1:-3}
build=${ZANMATO_BENCH_BUILD:-build/default}
idle_wait=5
window=10        # seconds the CPU is taken over, while the mouse moves
timeout_s=60
zooms=("100 False" "200 False" "300 False" "100 True")

cmake --build "$build" --target zanmato bench_saved_player >/dev/null || exit 1
game=$(realpath "$build/zanmato")
prepare=$(realpath "$build/tests/bench/bench_saved_player")
work=$(mktemp -d)
xvfb_pid="" pid=""
trap 'stop_and_remove "$work" "$pid" "$xvfb_pid"' EXIT
start_xvfb "$work" 3840x2160 || { echo "bench-zoom: Xvfb did not start" >&2; exit 1; }
hz=$(getconf CLK_TCK)
raw="$build/bench-zoom-runs.txt"
: >"$raw"

record() { echo "$run $1 $2" >>"$raw"; }
name_of() { [ "$2" = True ] && echo full || echo "$1"; }

# The motion: 2000 moves, 5 ms apart, around the target's centre (scene pixel 189, 138 at
# client 198, 196), in steps of one to a few screen pixels, as a hand on a mouse makes them.
motion() {
  awk -v ox="$ax" -v oy="$ay" -v f="$af" 'BEGIN {
    for (i = 0; i < 2000; i++) {
      t = i / 200
      x = 198 + 40 * sin(t * 2.1) + 12 * sin(t * 7.3); y = 196 + 30 * sin(t * 1.7) + 10 * cos(t * 5.9)
      printf "mousemove %d %d sleep 0.005 ", ox + x * f, oy + y * f
    } }'
}

one_zoom() {
  local percent=$1 full=$2 name after
  name=$(name_of "$percent" "$full")
  fresh_home "$work"
  "$prepare" "$XDG_DATA_HOME/Zanmato/save.sqlite" || return 1
  sqlite3 "$XDG_DATA_HOME/Zanmato/save.sqlite" \
    "INSERT INTO settings VALUES ('Zanmato', '設定', '表示倍率', '$percent'), ('Zanmato', '設定', '全画面', '$full')"
  : >"$work/game.log"
  ZANMATO_BENCH_MARKS=1 "$game" 2>>"$work/game.log" &
  pid=$!
  sleep 3.5   # the splash's two seconds, and the title up
  title_area || { echo "bench-zoom: no title at $name" >&2; return 1; }
  click 250 330      # the movie skipped: the panel slides in
  sleep 1.5
  after=$(lines)
  click 250 277      # つづきから
  main_area "$after" || { echo "bench-zoom: no main window at $name" >&2; return 1; }
  record "$name.factor" "$af"

  sleep "$idle_wait"
  read -r rss _ < <(memory_of "$pid")
  record "$name.rss" "$rss"

  choose_practice 6   # 的前
  xdotool mousemove --sync $(at 198 196); sleep 1
  after=$(lines)
  # shellcheck disable=SC2046
  xdotool $(motion) &
  local mover=$!
  sleep 0.5
  read -r cpu sched _ < <(load_of "$pid")
  wait "$mover"
  record "$name.moving.cpu" "$cpu"; record "$name.moving.sched" "$sched"
  tail -n +"$((after + 1))" "$work/game.log" | awk '$1 == "bench-sight" {print $2}' | sort -g >"$work/lags"
  record "$name.lag.frames" "$(wc -l <"$work/lags")"
  record "$name.lag.max" "$(tail -n1 "$work/lags")"
  record "$name.lag.p99" "$(awk '{v[NR] = $1} END {i = int(NR * 0.99); if (i < 1) i = 1; print v[i]}' "$work/lags")"
  record "$name.lag.late" "$(awk '$1 > 16 {n++} END {print n + 0}' "$work/lags")"
  import -window root -crop "$(awk -v w="$aw" -v f="$af" 'BEGIN {printf "%dx%d", w, 338 * f}')+$ax+$ay" \
    "$build/bench-zoom-$name.png" 2>/dev/null

  # The zoom changed and changed back, from the keyboard, the window idle.
  xdotool mousemove --sync 5 5; sleep 0.5
  after=$(lines)
  if [ "$full" = True ]; then xdotool key --clearmodifiers F11; else xdotool key --clearmodifiers ctrl+minus; fi
  sleep 1.5
  if [ "$full" = True ]; then xdotool key --clearmodifiers F11; else xdotool key --clearmodifiers ctrl+plus; fi
  sleep 1.5
  tail -n +"$((after + 1))" "$work/game.log" | awk '$1 == "bench-zoom" {print $2}' >"$work/zooms"
  record "$name.zoom.count" "$(wc -l <"$work/zooms")"
  record "$name.zoom.max" "$(sort -g "$work/zooms" | tail -n1)"

  kill "$pid"; wait "$pid" 2>/dev/null; pid=""
}

echo "bench-zoom: $runs runs on $DISPLAY, 3840x2160 ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
for run in $(seq 1 "$runs"); do
  for z in "${zooms[@]}"; do
    # shellcheck disable=SC2086
    one_zoom $z || { import -window root "$build/bench-zoom-failure.png" 2>/dev/null; tail -n 5 "$work/game.log" >&2
                     kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""; }
  done
  echo "bench-zoom: run $run of $runs done"
done

median() {
  awk -v m="$1" '$2 == m {print $3}' "$raw" | sort -g \
    | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
largest() { awk -v m="$1" '$2 == m {print $3}' "$raw" | sort -g | tail -n1; }
verdict() { awk -v v="$1" -v lim="$2" 'BEGIN {if (v == "" || v == "nan") print "?"; else print (v <= lim ? "ok" : "OVER")}'; }

base_rss=$(median 100.rss)
base_cpu=$(median 100.moving.sched)
echo
printf '%-12s %7s %9s %7s %13s %7s %12s %12s %8s %8s %12s\n' zoom factor "rss MiB" "x100%" "moving cpu %" "x100%" "lag max ms" "lag p99 ms" frames ">16 ms" "zoom max ms"
for z in "${zooms[@]}"; do
  # shellcheck disable=SC2086
  name=$(name_of $z)
  rss=$(median "$name.rss") cpu=$(median "$name.moving.sched")
  rr=$(awk -v a="$rss" -v b="$base_rss" 'BEGIN {printf "%.2f", a / b}')
  cr=$(awk -v a="$cpu" -v b="$base_cpu" 'BEGIN {printf "%.2f", a / b}')
  lag=$(largest "$name.lag.max") zmax=$(largest "$name.zoom.max")
  printf '%-12s %7.3f %9s %7s %13s %7s %12s %12s %8s %8s %12s\n' "$name" "$(median "$name.factor")" "$rss" \
    "$rr$( [ "$name" = 300 ] && echo " $(verdict "$rr" 1.5)")" "$cpu" "$cr $(verdict "$cr" 2)" \
    "$lag $(verdict "$lag" 16)" "$(median "$name.lag.p99")" "$(median "$name.lag.frames")" \
    "$(median "$name.lag.late")" "$zmax $(verdict "$zmax" 100)"
done
echo
echo "rss: the game after ${idle_wait} s on the main window (limit 1.5x at 300 %); cpu: % of one core from"
echo "schedstat while the mouse moves over the armed shot (limit 2x the 100 % figure); lag: mouse move to the"
echo "sight strip's frame flushed, the largest of all runs (limit 16 ms), and the frames later than 16 ms; zoom: a change to the next flush"
echo "(limit 100 ms), the largest of all runs. Raw: $raw"
