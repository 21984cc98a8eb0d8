#!/usr/bin/env bash
# The screenshots in docs/screenshots that show the zoom, the keyboard and the English game, taken
# of the real program:
#  - on a 3840 x 2160 X screen at 100 %, 200 %, 300 % and full screen: the title with its movie,
#    the main window idle, the target armed and a shot's result notice (zoom-<zoom>-*.png);
#  - from the keyboard alone: the focus on the title menu and a shot aimed with the arrow keys
#    (keys-*.png);
#  - in English: the title, the name box, the main window idle and armed, an unlock notice, an
#    examination's result, the graduation, both records windows and the about page's fallback
#    (en-*.png);
#  - at 200 % under a headless Wayland compositor: the title with its movie and with its menu
#    (wayland-200-*.png).
# Usage: scripts/docs-shots.sh [OUTDIR] [SET...]   (default docs/screenshots; sets: zoom keys en
#        wayland, all by default). Uses the build in ZANMATO_SHOTS_BUILD (build/default).
# Public tools only: Xvfb, weston, xdotool, ImageMagick, sqlite3.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xvfb.sh
. scripts/lib/game_home.sh
. scripts/lib/game_area.sh
. scripts/lib/weston.sh

out=$(realpath -m "${1:-docs/screenshots}")
shift
sets=("${@:-zoom keys en wayland}")
[ $# -eq 0 ] && sets=(zoom keys en wayland)
build=${ZANMATO_SHOTS_BUILD:-build/default}
cmake --build "$build" --target zanmato zanmato-movie zanmato-music bench_saved_player records_bench >/dev/null || exit 1
game=$(realpath "$build/zanmato")
prepare=$(realpath "$build/tests/bench/bench_saved_player")
history=$(realpath "$build/tests/screens/records_bench")
mkdir -p "$out"
timeout_s=60
failed=0

work=$(mktemp -d)
xvfb_pid="" pid="" weston_pid=""
trap 'stop_and_remove "$work" "$pid" "$xvfb_pid" "$weston_pid"' EXIT

say() { echo "docs-shots: $*"; }
fail() { say "$*" >&2; failed=1; import -window root "$out/failure.png" 2>/dev/null; stop_game; return 1; }
stop_game() { [ -n "$pid" ] && { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }; pid=""; }

# The store a shot starts from: the saved player (every practice unlocked, no fatigue, music
# off), with VALUES (key=value of the saved data) and PREFS (key=value of 設定) over it.
store() { echo "$XDG_DATA_HOME/Zanmato/save.sqlite"; }
set_value() {
  sqlite3 "$(store)" "INSERT OR REPLACE INTO settings VALUES ('Zanmato', '$1', '$2', '$3')" \
    || fail "cannot set $1/$2 in the store"
}
new_player() {
  fresh_home "$work"
  "$prepare" "$(store)" || fail "no saved player"
}

# start_game [PATH]: the program (with PATH for its own, when given), its marks in
# $work/game.log; waits for the title (its window, or the middle of the screen in full screen)
# and sets the title's area.
start_game() {
  : >"$work/game.log"
  PATH=${1:-$PATH} ZANMATO_BENCH_MARKS=1 "$game" 2>>"$work/game.log" &
  pid=$!
  sleep 3.5   # the splash's two seconds, and the title up with its movie
  title_area || fail "no title"
}
# continue_game: the movie skipped, つづきから; waits for the main window and sets its area.
continue_game() {
  click 250 330
  sleep 1.5
  local after
  after=$(lines)
  click 250 277
  main_area "$after" || fail "no main window"
  sleep 1
}

# shot NAME: the game's windows as they are on the screen (the box around every visible
# window of the program), as OUTDIR/NAME.png.
shot() {
  local box
  box=$(for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
          xdotool getwindowgeometry --shell "$id" 2>/dev/null | tr '\n' ' '; echo
        done | awk '{
          for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
          if (v["WIDTH"] < 20 || v["HEIGHT"] < 20) next
          if (!n++ || v["X"] < x0) x0 = v["X"]; if (n == 1 || v["Y"] < y0) y0 = v["Y"]
          if (n == 1 || v["X"] + v["WIDTH"] > x1) x1 = v["X"] + v["WIDTH"]
          if (n == 1 || v["Y"] + v["HEIGHT"] > y1) y1 = v["Y"] + v["HEIGHT"]
        } END { if (n) printf "%dx%d+%d+%d", x1 - x0, y1 - y0, x0, y0 }')
  [ -n "$box" ] || { fail "nothing of the game to take for $1"; return 1; }
  import -window root -crop "$box" +repage "$out/$1.png" 2>/dev/null && say "$out/$1.png ($box)"
}
# shot_window NAME TITLE: the visible window of the program whose title TITLE (a pattern) finds.
shot_window() {
  local id
  id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$2" 2>/dev/null | head -n1)
  [ -n "$id" ] || { fail "no window '$2' for $1"; return 1; }
  import -window "$id" "$out/$1.png" 2>/dev/null && say "$out/$1.png (window '$2')"
}

zoom_set() {
  local percent full name
  for name in 100 200 300 full; do
    percent=$name full=False
    [ "$name" = full ] && percent=100 full=True
    new_player
    set_value 設定 表示倍率 "$percent"; set_value 設定 全画面 "$full"
    start_game || continue
    sleep 1
    shot "zoom-$name-title-movie"
    continue_game || continue
    shot "zoom-$name-main-idle"
    choose_practice 6   # 的前
    xdotool mousemove --sync $(at 198 196); sleep 1
    shot "zoom-$name-target-armed"
    click 198 196; sleep 1.5
    shot "zoom-$name-notice"
    stop_game
  done
}

keys_set() {
  new_player
  set_value 設定 オープニングを飛ばす True
  start_game || return
  sleep 1.5
  # No window manager gives the title the keyboard: it is given here, the pointer left aside.
  xdotool mousemove --sync 5 5 windowfocus --sync "$(xdotool search --onlyvisible --pid "$pid" | head -n1)"
  xdotool key --clearmodifiers Down; sleep 0.5
  xdotool key --clearmodifiers Down; sleep 0.5
  shot keys-title-menu-focus
  xdotool key --clearmodifiers Return
  main_area "$(lines)" || { fail "no main window"; return; }
  sleep 1
  # 的前 from the keyboard: Tab to the practice list, then 練習開始.
  choose_practice 6
  xdotool mousemove --sync 5 5; sleep 0.5
  # shellcheck disable=SC2046
  xdotool key --clearmodifiers --delay 30 $(yes Left | head -n 12) $(yes shift+Up | head -n 3); sleep 1
  shot keys-aimed-shot
  xdotool key --clearmodifiers space; sleep 1.5
  shot keys-shot-result
  stop_game
}

en_set() {
  # The title, and a new player's name box.
  new_player
  set_value 設定 言語 en
  start_game || return
  click 250 330; sleep 2
  shot en-title
  click 250 228; sleep 1.5
  xdotool type --delay 60 "Aoi"; sleep 0.5
  shot en-name-box
  stop_game

  # The saved player: idle, armed, a shot and the about page without a browser.
  new_player
  set_value 設定 言語 en
  mkdir -p "$work/bin"   # nothing on the PATH can open the page: the game's own window shows it
  start_game "$work/bin" || return
  continue_game || return
  shot en-main-idle
  choose_practice 6
  xdotool mousemove --sync $(at 198 196); sleep 1
  shot en-main-target-armed
  click 198 196; sleep 1.5
  shot en-shot-result
  xdotool key --clearmodifiers Return; sleep 2
  click 236 -9; sleep 2   # Ombrelune, on the menu bar at 100 %
  shot_window en-about-fallback '^About Zanmato$'
  stop_game

  # Three whole games played by the rules, the last one continued: the records windows
  # (Records, on the menu bar at 100 %: its first and second entries).
  fresh_home "$work"
  "$history" fill "$(store)" 3 >/dev/null || { fail "no history made"; return; }
  set_value 設定 言語 en
  start_game || return
  continue_game || return
  click 172 -9; sleep 0.5
  xdotool key --clearmodifiers Down Return; sleep 3
  shot_window en-records-progress 'Progress chart'
  click 172 -9; sleep 0.5
  xdotool key --clearmodifiers Down Down Return; sleep 3
  xdotool key --clearmodifiers Down; sleep 1.5   # the senior below the current player
  shot_window en-records-seniors 'Seniors'
  stop_game

  # An unlock: form one practice short of the rubber bow.
  new_player
  set_value 設定 言語 en
  set_value データ 型のよさ 88; set_value データ ゴム弓 False; set_value データ 巻藁 False; set_value データ 的前 False
  start_game || return
  continue_game || return
  choose_practice 2   # 射法八節
  sleep 1
  shot en-unlock-notice
  stop_game

  # An examination: the first week of June, two arrows.
  new_player
  set_value 設定 言語 en
  set_value データ 月 6; set_value データ 日付 1
  start_game || return
  continue_game || return
  choose_practice 1
  sleep 1
  shot en-examination-day
  xdotool key --clearmodifiers Return; sleep 1
  xdotool mousemove --sync $(at 198 196); sleep 1
  click 198 196; sleep 1.5
  xdotool key --clearmodifiers Return; sleep 1
  xdotool mousemove --sync $(at 198 196); sleep 1
  click 198 196; sleep 1.5
  xdotool key --clearmodifiers Return; sleep 1   # the second arrow's own notice
  xdotool key --clearmodifiers Return; sleep 1   # "the results"
  shot en-examination-result
  stop_game

  # The graduation: the last week of the third year.
  new_player
  set_value 設定 言語 en
  set_value データ 学年 3; set_value データ 月 3; set_value データ 日付 5
  start_game || return
  continue_game || return
  choose_practice 1   # サボリ
  sleep 5
  shot en-graduation
  stop_game
}

wayland_set() {
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=""; }
  new_player
  set_value 設定 表示倍率 200
  start_weston "$work" 1600x1000 || { fail "weston did not start"; return; }
  movie_once_folder "$work/once" "$game"
  "$work/once/zanmato" >"$work/game.log" 2>&1 &
  pid=$!
  sleep 6
  shot_output wayland-200-title-movie
  sleep 30   # the movie played to its end, the menu up
  shot_output wayland-200-title-menu
  stop_game
}
shot_output() {
  wayland_shot "$work" "$out/$1.png" && say "$out/$1.png" || fail "weston took no screenshot"
}

for set in "${sets[@]}"; do
  case $set in
    zoom | keys | en)
      if [ -z "$xvfb_pid" ]; then
        start_xvfb "$work" 3840x2160 || { say "Xvfb did not start" >&2; exit 1; }
      fi
      "${set}_set" ;;
    wayland) wayland_set ;;
    *) say "no set '$set'" >&2; failed=1 ;;
  esac
done
exit "$failed"
