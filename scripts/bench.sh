#!/usr/bin/env bash
# Benchmark of the game against a bare Qt window of the main window's size with nothing
# added (no font, no picture), all started in turn under one Xvfb: time from start to the
# first window mapped and to its first paint, resident memory of the title 5 s after the
# start and of the main window after 5 s idle, the peak, CPU and wake-ups over 10 s in the
# game's resting states. Prints medians, ratios and targets.
# Usage: scripts/bench.sh [RUNS [GAME...]]
#   RUNS: default 15; every run starts each program once, in an order that turns every run,
#   so that drift on a shared machine falls on all alike.
#   GAME: builds of the program to compare (media/ and fonts/ beside each); default this
#   tree's. Several builds measured in one run give a fair before and after.
# ZANMATO_BENCH_SCALE=F runs every program, the bare window too, at QT_SCALE_FACTOR=F.
# ZANMATO_BENCH_START_ONLY=1 measures the start alone (first map, first paint) and ends each
# program there: a run takes seconds, so many runs fit in a quiet moment of a shared machine.
# ZANMATO_BENCH_LANGUAGES="ja en ..." plays each GAME in the language at its place (the same
# build twice, once in each language, compares them in one interleaved run).
# ZANMATO_BENCH_FONTS=1 adds the bare window drawing with the game's two fonts to every run,
# to show what the fonts alone cost.
# Public tools only: Xvfb, xdotool, ImageMagick, /proc. Raw figures go to
# <build>/bench-runs.txt (bench-runs-<F>x.txt at a scale), each build's armed shot to
# <build>/bench-shot-<n>.png.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xvfb.sh
. scripts/lib/game_window.sh
. scripts/lib/proc.sh
. scripts/lib/game_home.sh

runs=${1:-15}
[ $# -gt 0 ] && shift
build=${ZANMATO_BENCH_BUILD:-build/default}
idle_wait=5     # seconds on a window before its memory is read
window=10       # seconds each CPU and wake-up figure is taken over
timeout_s=60    # the longest any window may take to come
scale=${ZANMATO_BENCH_SCALE:-1}
start_only=${ZANMATO_BENCH_START_ONLY:-0}

# The release build of the default preset, unless ZANMATO_BENCH_BUILD names another build.
if [ -z "${ZANMATO_BENCH_BUILD:-}" ]; then
  cmake --preset default >/dev/null || exit 1
fi
cmake --build "$build" --target zanmato bench_bare_window bench_saved_player >/dev/null || exit 1
games=()
for g in "${@:-$build/zanmato}"; do
  [ -x "$g" ] || { echo "bench: no program $g" >&2; exit 2; }
  games+=("$(realpath "$g")")
done
bare=$(realpath "$build/tests/bench/bench_bare_window")
prepare=$(realpath "$build/tests/bench/bench_saved_player")

work=$(mktemp -d)
xvfb_pid="" pid=""
trap 'stop_and_remove "$work" "$pid" "$xvfb_pid"' EXIT

screen=1280x1024
[ "$scale" != 1 ] && screen=2400x1600   # the main window at 3x
start_xvfb "$work" "$screen" || { echo "bench: Xvfb did not start" >&2; exit 1; }
[ "$scale" != 1 ] && export QT_SCALE_FACTOR=$scale
hz=$(getconf CLK_TCK)
raw="$build/bench-runs.txt"
[ "$scale" != 1 ] && raw="$build/bench-runs-${scale}x.txt"
: >"$raw"

record() { echo "$run $1 $2" >>"$raw"; }   # run, metric, value

# Milliseconds from $t0 to a mark the program printed; waits for it.
mark_ms() {
  local what=$1 log=$2 deadline=$((SECONDS + timeout_s)) at
  while :; do
    at=$(awk -v w="$what" '$1 == "bench-mark" && $2 == w {print $3; exit}' "$log")
    [ -n "$at" ] && break
    [ $SECONDS -lt $deadline ] && kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.01
  done
  awk -v a="$at" -v b="$t0" 'BEGIN {printf "%.1f\n", (a - b) * 1000}'
}

# --- Driving the game, as the end-to-end run does

# px N: N logical pixels in screen pixels at the benchmark's scale.
px() { awk -v n="$1" -v f="$scale" 'BEGIN {printf "%d", n * f + 0.5}'; }
# Toggles 設定 → "BGM鳴らす" on the main window.
toggle_music() {
  click_in "$main" 83 10
  sleep 0.5
  xdotool key --clearmodifiers Down Return
}

# A fresh user for every start (fresh_home), but with the caches a player's machine keeps (fonts,
# the GStreamer registry): the first run fills them, as a first start would.

# bare_run NAME [ARGS]: the baseline window, its figures recorded under NAME.
bare_run() {
  local name=$1 ms
  shift
  fresh_home "$work"
  t0=$EPOCHREALTIME
  # Emptied here, not by the child's redirection, which may come after the first look for
  # a mark and leave the last run's mark to be read.
  : >"$work/bare.log"
  "$bare" "$@" 2>>"$work/bare.log" &
  pid=$!
  ms=$(mark_ms mapped "$work/bare.log") && record "$name.mapped" "$ms"
  ms=$(mark_ms painted "$work/bare.log") && record "$name.painted" "$ms"
  if [ "$start_only" = 1 ]; then kill "$pid"; wait "$pid" 2>/dev/null; pid=""; return; fi
  sleep "$idle_wait"
  read -r rss hwm < <(memory_of "$pid")
  record "$name.rss" "$rss"; record "$name.hwm" "$hwm"
  if [ "$name" = bare ]; then
    read -r cpu sched wake < <(load_of "$pid")
    record bare.idle.cpu "$cpu"; record bare.idle.sched "$sched"; record bare.idle.wake "$wake"
  fi
  kill "$pid"; wait "$pid" 2>/dev/null; pid=""
}
baselines() {
  bare_run bare
  [ "$with_fonts" = 1 ] && bare_run fonts --fonts
  return 0
}

# game_run N: build N of the game, its figures recorded as gameN.
game_run() {
  local n=$1 game=${games[$1]} have_movie=0 have_music=0
  [ -f "$(dirname "$game")/media/HASSETU.mpg" ] && have_movie=1
  [ -f "$(dirname "$game")/media/0.mid" ] && have_music=1
  fresh_home "$work"
  "$prepare" "$XDG_DATA_HOME/Zanmato/save.sqlite" || return 1
  local language=${languages[$n]:-}
  if [ -n "$language" ]; then
    sqlite3 "$XDG_DATA_HOME/Zanmato/save.sqlite" \
      "INSERT INTO settings VALUES ('Zanmato', '設定', '言語', '$language')" || return 1
  fi
  t0=$EPOCHREALTIME
  : >"$work/game.log"   # as for the bare window's log
  ZANMATO_BENCH_MARKS=1 "$game" 2>>"$work/game.log" &
  pid=$!
  local ms state=""
  if ms=$(mark_ms mapped "$work/game.log"); then record "game$n.mapped" "$ms"; fi
  if ms=$(mark_ms painted "$work/game.log"); then record "game$n.painted" "$ms"; fi
  if [ "$start_only" = 1 ]; then kill "$pid"; wait "$pid" 2>/dev/null; pid=""; return; fi

  state="the title window"
  wait_for window_of_size 500 346 || { game_failed "$state"; return 1; }
  local title=$found
  # The title 5 s after the start, the movie playing: the game and the movie program.
  sleep "$(awk -v t0="$t0" -v now="$EPOCHREALTIME" -v w="$idle_wait" \
    'BEGIN {d = t0 + w - now; print (d > 0 ? d : 0)}')"
  read -r rss hwm < <(memory_of "$pid")
  record "game$n.title_rss" "$rss"
  if [ "$have_movie" = 1 ]; then
    sleep 1
    read -r cpu sched wake < <(load_of "$pid")
    record "game$n.movie.cpu" "$cpu"; record "game$n.movie.sched" "$sched"; record "game$n.movie.wake" "$wake"
  fi
  click_in "$title" 250 170
  state="the title menu"
  wait_for menu_shown "$title" || { game_failed "$state"; return 1; }
  click_in "$title" 250 277   # つづきから
  state="the main window"
  wait_for window_of_size 637 || { game_failed "$state"; return 1; }
  main=$found

  sleep "$idle_wait"
  read -r rss hwm < <(memory_of "$pid")
  record "game$n.rss" "$rss"; record "game$n.hwm" "$hwm"
  read -r cpu sched wake < <(load_of "$pid")
  record "game$n.idle.cpu" "$cpu"; record "game$n.idle.sched" "$sched"; record "game$n.idle.wake" "$wake"

  arm_shot "$main"
  read -r cpu sched wake < <(load_of "$pid")
  record "game$n.shot.cpu" "$cpu"; record "game$n.shot.sched" "$sched"; record "game$n.shot.wake" "$wake"
  # To see that the shot was armed: the target and the sight strip in the scene.
  import -window "$main" "$build/bench-shot-$n.png" 2>/dev/null
  # The music last, over the armed shot: a stopped track's notes go on releasing for a
  # few seconds, which would fall on any measurement after it.
  if [ "$have_music" = 1 ]; then
    toggle_music
    sleep 2
    read -r cpu sched wake < <(load_of "$pid")
    record "game$n.music.cpu" "$cpu"; record "game$n.music.sched" "$sched"; record "game$n.music.wake" "$wake"
    # The game and its music program, the track still playing.
    read -r rss hwm < <(memory_of "$pid")
    record "game$n.music_rss" "$rss"
  fi
  read -r rss hwm < <(memory_of "$pid")
  record "game$n.hwm_end" "$hwm"

  kill "$pid"; wait "$pid" 2>/dev/null; pid=""
}
game_failed() {
  echo "bench: run $run: the game did not reach $1 (screen: $build/bench-failure.png)" >&2
  import -window root "$build/bench-failure.png" 2>/dev/null
  tail -n 5 "$work/game.log" >&2
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""
}

# --- The runs, interleaved; the order turns every run so drift falls on all alike.
with_fonts=${ZANMATO_BENCH_FONTS:-0}
read -r -a languages <<<"${ZANMATO_BENCH_LANGUAGES:-}"
ng=${#games[@]}
for i in "${!games[@]}"; do echo "bench: game$i = ${games[$i]}"; done
echo "bench: $runs runs at scale $scale on $DISPLAY ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
for run in $(seq 1 "$runs"); do
  for k in $(seq 0 "$ng"); do
    i=$(( (k + run) % (ng + 1) ))
    if [ "$i" = "$ng" ]; then baselines; else game_run "$i"; fi
  done
  echo "bench: run $run of $runs done (load $(cut -d' ' -f1-3 /proc/loadavg))"
done

# --- Medians and the table
median() {
  awk -v m="$1" '$2 == m {print $3}' "$raw" | sort -g \
    | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
count() { awk -v m="$1" '$2 == m' "$raw" | wc -l; }

verdict() { awk -v v="$1" -v lim="$2" 'BEGIN {if (v == "nan") print "?"; else print (v <= lim ? "ok" : "OVER")}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a == "nan" || b == "nan" || b == 0) print "nan"; else printf "%.2f", a / b}'; }

# line LABEL BARE_KEY GAME_SUFFIX [LIMIT]: the bare window's median, then each build's with
# its ratio to the bare window and, given a limit on the ratio, the verdict.
line() {
  local label=$1 b g r cells=""
  b=$(median "$2")
  for i in "${!games[@]}"; do
    g=$(median "game$i.$3") r=$(ratio "$g" "$b")
    cells+=$(printf ' %9s %6sx%-5s' "$g" "$r" "${4:+ $(verdict "$r" "$4")}")
  done
  printf '%-44s %9s%s\n' "$label" "$b" "$cells"
}
header() {
  local cells=""
  for i in "${!games[@]}"; do cells+=$(printf ' %9s %12s' "game$i" "x bare"); done
  printf '%-44s %9s%s\n' "$1" "${2:-bare}" "$cells"
}

echo
[ "$start_only" = 1 ] && echo "medians of $runs interleaved runs, the start alone" || \
echo "medians of $runs interleaved runs (main window reached: $(for i in "${!games[@]}"; do printf 'game%s %s  ' "$i" "$(count "game$i.idle.cpu")"; done))"
header "" bare
line "start to first window mapped (ms) <= 1.15x" bare.mapped mapped 1.15
line "start to first paint (ms) <= 1.15x" bare.painted painted 1.15
[ "$start_only" = 1 ] && exit 0
line "main window after ${idle_wait} s idle, resident MiB <= 1.3x" bare.rss rss 1.3
line "title ${idle_wait} s after start, with movie (MiB)" bare.rss title_rss
line "main window, a track playing (MiB)" bare.rss music_rss
line "peak resident (MiB)" bare.hwm hwm_end
if [ "$with_fonts" = 1 ]; then
  echo
  echo "the bare window drawing with the game's two fonts (same runs):"
  printf '%-44s %9s %9s %7s\n' "" bare fonts ratio
  for m in mapped painted rss hwm; do
    b=$(median "bare.$m") f=$(median "fonts.$m")
    printf '%-44s %9s %9s %7s\n' "$m" "$b" "$f" "$(ratio "$f" "$b")x"
  done
fi
echo
echo "over ${window} s: cpu % (sched %) wake-ups/s"
row() {
  local name=$1 key=$2 cpu_lim=$3 wake_lim=$4 c s w v cells=""
  for k in "${@:5}"; do
    c=$(median "$k.cpu") s=$(median "$k.sched") w=$(median "$k.wake")
    [ "$s" = nan ] && [ "$c" = nan ] && continue
    v=""
    [ -n "$cpu_lim" ] && v=" $(verdict "$s" "$cpu_lim")"
    [ -n "$wake_lim" ] && v="$v/$(verdict "$w" "$wake_lim")"
    cells+=$(printf '  %s %s (%s) %s%s' "${k%%.*}" "$c" "$s" "$w" "$v")
  done
  [ -n "$cells" ] && printf '%-44s%s\n' "$name${cpu_lim:+ <= $cpu_lim %}${wake_lim:+, <= $wake_lim/s}" "$cells"
  return 0
}
each() { for i in "${!games[@]}"; do echo "game$i.$1"; done; }
row "bare window idle" bare.idle "" "" bare.idle
row "main window idle" "" 0.1 10 $(each idle)
row "main window, a track playing" "" 3 "" $(each music)
row "title window, the movie playing" "" 15 "" $(each movie)
row "main window, shot armed, mouse still" "" 0.1 10 $(each shot)
echo
echo "cpu %: utime+stime from /proc/<pid>/stat (1/$hz s ticks); sched %: run time from"
echo "/proc/<pid>/task/*/schedstat; the verdicts use the finer sched figure. Raw: $raw"
