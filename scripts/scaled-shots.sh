#!/usr/bin/env bash
# Screenshots of the real program on a scaled screen, to see that nothing is clipped and the
# pictures are sharp: the title menu, the main window idle, the name box on the main window's
# screen, and the main window with the target armed, at each QT_SCALE_FACTOR given.
# Usage: scripts/scaled-shots.sh OUTDIR [FACTOR...]   (default factors: 1.25 1.5 2 3)
# Files: OUTDIR/<what>-<factor>x.png. Uses the build in ZANMATO_SHOTS_BUILD (build/default).
# Public tools only: Xvfb, xdotool, ImageMagick.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xvfb.sh
. scripts/lib/game_window.sh
. scripts/lib/game_home.sh

out=${1:?usage: $0 OUTDIR [FACTOR...]}
shift
factors=("${@:-1.25}")
[ $# -eq 0 ] && factors=(1.25 1.5 2 3)
build=${ZANMATO_SHOTS_BUILD:-build/default}
cmake --build "$build" --target zanmato bench_saved_player >/dev/null || exit 1
game=$(realpath "$build/zanmato")
prepare=$(realpath "$build/tests/bench/bench_saved_player")
mkdir -p "$out"
timeout_s=90

work=$(mktemp -d)
xvfb_pid="" pid=""
trap 'stop_and_remove "$work" "$pid" "$xvfb_pid"' EXIT
# Large enough for the main window at 3x.
start_xvfb "$work" 2400x1500 || { echo "scaled-shots: Xvfb did not start" >&2; exit 1; }

# px N: N logical pixels on the screen at the current factor.
px() { awk -v n="$1" -v f="$factor" 'BEGIN {printf "%d", n * f + 0.5}'; }
shot() { import -window "$2" "$out/$1-${factor}x.png" 2>/dev/null && echo "scaled-shots: $out/$1-${factor}x.png"; }
give_up() {
  echo "scaled-shots: at ${factor}x the game did not reach $1" >&2
  import -window root "$out/failure-${factor}x.png" 2>/dev/null
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""
}

for factor in "${factors[@]}"; do
  fresh_home "$work"
  "$prepare" "$XDG_DATA_HOME/Zanmato/save.sqlite" || exit 1
  QT_SCALE_FACTOR=$factor "$game" >"$work/game.log" 2>&1 &
  pid=$!
  wait_for window_of_size 500 || { give_up "the title"; continue; }
  title=$found
  click_in "$title" 250 170
  wait_for menu_shown "$title" || { give_up "the title menu"; continue; }
  shot title "$title"
  click_in "$title" 250 277   # つづきから
  wait_for window_of_size 637 || { give_up "the main window"; continue; }
  main=$found
  sleep 1
  shot main-idle "$main"
  arm_shot "$main"
  shot main-target-armed "$main"
  kill "$pid"; wait "$pid" 2>/dev/null; pid=""
done
