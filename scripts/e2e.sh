#!/usr/bin/env bash
# End-to-end run of the real program under Xvfb: splash, title, a new game with one
# training turn, the save on disk, then a second start that continues that player. Then a
# smoke run under a headless Wayland compositor: the intro movie painted, then the title menu.
# Usage: scripts/e2e.sh [build folder]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/weston.sh

build=${1:-build/default}
program="$build/zanmato"
[ -x "$program" ] || { echo "e2e: no program at $program" >&2; exit 1; }
program=$(realpath "$program")

# Every wait is bounded but generous: the run must pass on a slow, shared CI machine.
timeout_s=${ZANMATO_E2E_TIMEOUT:-90}

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
weston_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "e2e: FAIL: $*" >&2
  if [ -s "$work/game.log" ]; then
    echo "--- program output" >&2
    tail -n 40 "$work/game.log" >&2
  fi
  if [ -n "${DISPLAY:-}" ]; then
    import -window root "$work/failure.png" 2>/dev/null \
      && cp "$work/failure.png" "${ZANMATO_E2E_SHOTS:-/tmp}/zanmato-e2e-failure.png" \
      && echo "e2e: screen at failure: ${ZANMATO_E2E_SHOTS:-/tmp}/zanmato-e2e-failure.png" >&2
  fi
  exit 1
}
step() { echo "e2e: $*"; }
# shot <name> <window id or root>: keeps a screenshot when ZANMATO_E2E_SHOTS names a folder.
shot() {
  [ -n "${ZANMATO_E2E_SHOTS:-}" ] || return 0
  mkdir -p "$ZANMATO_E2E_SHOTS"
  import -window "$2" "$ZANMATO_E2E_SHOTS/$1.png" 2>/dev/null || true
}

# A display of our own: Xvfb picks a free number and tells us which (or takes the one
# given in ZANMATO_E2E_DISPLAY, for machines where several runs share the numbers).
if [ -n "${ZANMATO_E2E_DISPLAY:-}" ]; then
  Xvfb ":$ZANMATO_E2E_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  echo "$ZANMATO_E2E_DISPLAY" >"$work/display"
else
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
fi
for _ in $(seq 1 $((timeout_s * 10))); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
for _ in $(seq 1 $((timeout_s * 10))); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"

# A fresh player: nothing of the machine's own user may leak in or be touched.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY SESSION_MANAGER
store="$XDG_DATA_HOME/Zanmato/save.sqlite"
"$build/tests/savedata/saved_keys_list" >"$work/keys" || fail "no list of the saved keys in $build"

# until <what> <command...>: runs the command until it succeeds or time runs out.
until_ok() {
  local what=$1
  shift
  local deadline=$((SECONDS + timeout_s))
  while ! "$@"; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
    game_alive || fail "the program ended while waiting for $what"
    sleep 0.2
  done
}
game_alive() { [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; }

# The movie's decoders live in zanmato-movie, never in the game.
no_decoder_in_game() {
  if grep -q -E 'libmpeg2|libav(codec|format)' "/proc/$game_pid/maps" 2>/dev/null; then
    fail "the game has mapped a movie decoder library"
  fi
}
# The game's movie programs still running.
movie_programs() { ps -o comm= --ppid "$game_pid" 2>/dev/null | grep -c '^zanmato-movie' || true; }
no_movie_program() { [ "$(movie_programs)" = 0 ]; }
a_movie_program() { [ "$(movie_programs)" -ge 1 ]; }

# The synthesizer and the sound libraries live in zanmato-music, never in the game.
no_synthesizer_in_game() {
  if grep -q -E 'libfluidsynth|libasound|libpulse|libinstpatch' "/proc/$game_pid/maps" 2>/dev/null; then
    fail "the game has mapped the synthesizer or a sound library"
  fi
}
# The game's music programs running: their ids on one line.
music_programs() { ps -o pid= -o comm= --ppid "$game_pid" 2>/dev/null | awk '$2 == "zanmato-music" {print $1}' | xargs; }
a_music_program() { [ -n "$(music_programs)" ]; }
# The music played: no line about a music program gone wrong or a track that did not play.
music_played() {
  if grep -E 'no music from|the music program' "$work/game.log" >&2; then
    fail "the music did not play"
  fi
}

# The visible window named "Zanmato" of the given size; its id goes to $found.
window_of_size() {
  local id geometry
  found=""
  for id in $(xdotool search --onlyvisible --name '^Zanmato$' 2>/dev/null); do
    # A window may go between the search and this look at it.
    geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
    eval "$geometry"
    if [ "$WIDTH" = "$1" ] && { [ -z "${2:-}" ] || [ "$HEIGHT" = "$2" ]; }; then
      found=$id
      return 0
    fi
  done
  return 1
}
# The main window: the one "Zanmato" window at least 637 wide (its client is 637 x 338,
# with the menu bar on top).
main_window() { window_of_size 637; }

# A popup (a drop-down list or a menu) of the program is open over its window.
popup_open() { [ "$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | wc -l)" -gt 1 ]; }
popup_closed() { ! popup_open; }

# Clicks at a point given relative to a window.
click_in() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --sync $((X + $2)) $((Y + $3)) click 1
}

# The silver text of "はじめから" shows in its band: light grey pixels on the black.
menu_shown() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  local grey
  grey=$(import -window root -crop "300x36+$((X + 100))+$((Y + 210))" -depth 8 txt:- 2>/dev/null \
           | sed -n 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p' \
           | awk '$1 == 192 && $2 == 192 && $3 == 192 { n++ } END { print n + 0 }')
  # The entries' silver, exactly: the movie's decoded frames never hold it, so a movie
  # still playing cannot pass for the menu (about 20 such pixels in "はじめから" at 22 pt).
  [ "${grey:-0}" -ge 8 ]
}

# The upper part of the main window (top line, scene, ability panel) holds still over five
# looks 0.3 s apart: no animation frame (500 ms each) is running any more.
settled() {
  local i
  for i in 0 1 2 3 4; do
    import -window "$1" -crop "637x255+0+$menu_bar" +repage "$work/look$i.png" 2>/dev/null || return 1
    if [ "$i" -gt 0 ] && [ "$(compare -metric AE "$work/look0.png" "$work/look$i.png" null: 2>&1)" != 0 ]; then
      return 1
    fi
    sleep 0.3
  done
}

# The saved value of a field, found under its section and key in the game's own list.
saved_value() {
  local section key
  IFS=$'\t' read -r section key < <(awk -F'\t' -v f="$1" '$1 == f {print $2 "\t" $3}' "$work/keys")
  [ -n "$key" ] || fail "no saved key for $1"
  sqlite3 -readonly "$store" \
    "SELECT value FROM settings WHERE application='Zanmato' AND section='$section' AND key='$key'" 2>/dev/null
}
saved_turn() {
  [ -f "$store" ] && [ "$(saved_value hiduke)" = 2 ]
}

start_game() {
  "$program" >>"$work/game.log" 2>&1 &
  game_pid=$!
}

# The title is up and past its movie: returns the title window in $title.
to_title_menu() {
  until_ok "the title window" window_of_size 500 346
  title=$found
  step "title window $title; clicking the movie"
  click_in "$title" 250 170
  until_ok "the title menu" menu_shown "$title"
  shot title "$title"
}

# Closes the main window through ファイル → 終了 and waits for the program to end.
quit_from_menu() {
  local main=$1 deadline
  click_in "$main" 20 10
  until_ok "the ファイル menu" popup_open
  xdotool key --clearmodifiers Down Return
  deadline=$((SECONDS + timeout_s))
  while game_alive; do
    [ $SECONDS -lt $deadline ] || fail "the program did not end after 終了"
    sleep 0.2
  done
  wait "$game_pid" || fail "the program ended with an error"
  game_pid=""
}

# --- First start: a new game and one turn of 射法八節 at 普通に.
step "starting $program on $DISPLAY"
start_game
until_ok "the splash window" window_of_size 701 305
step "splash window $found"
shot splash "$found"
until_ok "the movie program" a_movie_program
no_synthesizer_in_game
to_title_menu
until_ok "the title music's program" a_music_program

step "choosing はじめから"
click_in "$title" 250 228
name_box() { namebox=$(xdotool search --onlyvisible --name '^あなたの名前$' 2>/dev/null | head -n1); [ -n "$namebox" ]; }
until_ok "the name box" name_box
shot name_box root
eval "$(xdotool getwindowgeometry --shell "$namebox")"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + 5))
xdotool windowfocus "$namebox" 2>/dev/null || true
sleep 0.3
xdotool key --clearmodifiers Return
until_ok "the main window" main_window
main=$found
eval "$(xdotool getwindowgeometry --shell "$main")"
menu_bar=$((HEIGHT - 338))
until_ok "the movie program to end with the title" no_movie_program
no_decoder_in_game
# A new player's music is on: the main window's own music program plays.
until_ok "the background music's program" a_music_program
no_synthesizer_in_game
step "main window $main (${WIDTH}x${HEIGHT}, menu bar $menu_bar px)"
[ -f "$store" ] && [ -n "$(saved_value myname)" ] && fail "a new game wrote to the store before its first turn"

step "choosing 射法八節 at 普通に and pressing 練習開始"
# Combo1 at (7, 294) 169 x 27 in the client: open it, then pick the second entry by keys.
# With the list closed again and the menu focused, Down steps from nothing chosen to the
# first entry, サボリ, then to the second, 射法八節.
click_in "$main" 90 $((menu_bar + 307))
until_ok "the practice list" popup_open
xdotool key --clearmodifiers Escape
until_ok "the practice list to close" popup_closed
xdotool key --clearmodifiers Down Down
sleep 0.5
# Command1 at (315, 294) 92 x 29.
click_in "$main" 361 $((menu_bar + 308))
until_ok "the turn's save" saved_turn

check() {
  local key=$1 want=$2 got
  got=$(saved_value "$key")
  [ "$got" = "$want" ] || fail "$key is '$got', expected '$want'"
}
check myname ごんべい
check kata 56
check kinnryoku 48
check tukare 6
check hiduke 2
check tuki 4
check gakunenn 1
step "saved: 型のよさ 56, 筋力 48, 疲れ 6, week 2, month 4"
saved=$(sqlite3 -readonly "$store" "SELECT application, section, key, value FROM settings ORDER BY 1, 2, 3")

# The turn left one history row, in the store's first game, holding the values just saved.
history_of_turn() {
  sqlite3 -readonly "$store" "SELECT game, seq, name, year, month, week, printf('%g', kinnryoku),
    printf('%g', kata), printf('%g', un), printf('%g', tukare), arrows, hits, rank_number, rank_unit,
    turn, practice FROM history"
}
history=$(history_of_turn)
want="1|1"
for field in myname gakunenn tuki hiduke kinnryoku kata un tukare honnsuu tekityuu imadannkyuu syougou; do want+="|$(saved_value "$field")"; done
want+="|practice|射法八節"
[ "$history" = "$want" ] || fail "the history holds '$history', expected '$want'"
step "history: one row, the saved values"

# The three-second animation ends on the idle picture; then the window is what a
# continued game must open with.
until_ok "the end of the animation" settled "$main"
import -window "$main" "$work/after_turn.png"
shot main "$main"
music=$(music_programs)
quit_from_menu "$main"
# The music program ends with the game, which ends without waiting for it.
gone() { ! kill -0 $music 2>/dev/null; }
deadline=$((SECONDS + timeout_s))
until gone; do
  [ $SECONDS -lt $deadline ] || fail "the music program $music outlived the game"
  sleep 0.1
done
music_played
step "program ended from 終了; its music program $music too"

# --- Second start: つづきから opens the same player, and nothing is written.
start_game
to_title_menu
step "choosing つづきから"
click_in "$title" 250 277
until_ok "the main window" main_window
main=$found
until_ok "the main window to settle" settled "$main"
import -window "$main" "$work/continued.png"

# The top line and the ability panel (the client down to the controls row) must match
# what the first run showed after its turn: same calendar, rank, name and values.
for image in after_turn continued; do
  convert "$work/$image.png" -crop "637x255+0+$menu_bar" +repage "$work/$image-top.png"
done
# compare prints the number of differing pixels on stderr.
differ=$(compare -metric AE "$work/after_turn-top.png" "$work/continued-top.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "the continued main window differs from the saved player's in $differ pixels"
step "the continued main window shows the saved player"

quit_from_menu "$main"
[ "$(sqlite3 -readonly "$store" "SELECT application, section, key, value FROM settings ORDER BY 1, 2, 3")" = "$saved" ] \
  || fail "continuing changed the store"
[ "$(history_of_turn)" = "$history" ] || fail "continuing changed the history"
step "X11 run passed"

# --- Wayland: a headless weston of our own. It has no input devices to click with, so this
# run watches the movie to its end: the program is started from a folder of its own whose
# zanmato-movie plays the file once.
kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
start_weston "$work" 1024x768 || fail "weston did not start"
once="$work/once"
movie_once_folder "$once" "$program"

# Pixels of the entries' exact silver on the whole output.
silver_in() {
  convert "$1" -depth 8 txt:- 2>/dev/null \
    | awk '/#C0C0C0/ { n++ } END { print n + 0 }'
}
frames_painted() { grep -c 'painted frame' "$work/game.log" || true; }
enough_frames() { [ "$(frames_painted)" -ge 25 ]; }

: >"$work/game.log"
step "starting the program under weston (QT_QPA_PLATFORM=wayland)"
QT_LOGGING_RULES="zanmato.movie.debug=true" "$once/zanmato" >>"$work/game.log" 2>&1 &
game_pid=$!
until_ok "25 movie frames painted" enough_frames
no_decoder_in_game
wayland_shot "$work" "$work/wayland-movie.png" || fail "weston took no screenshot"
during=$(silver_in "$work/wayland-movie.png")
[ -n "${ZANMATO_E2E_SHOTS:-}" ] && cp "$work/wayland-movie.png" "$ZANMATO_E2E_SHOTS/wayland-title-movie.png"
step "$(frames_painted) frames painted under Wayland; waiting for the movie's end"
menu_up() {
  wayland_shot "$work" "$work/wayland-menu.png" && [ "$(silver_in "$work/wayland-menu.png")" -ge $((during + 20)) ]
}
until_ok "the title menu under Wayland" menu_up
until_ok "the movie program to end" no_movie_program
[ -n "${ZANMATO_E2E_SHOTS:-}" ] && cp "$work/wayland-menu.png" "$ZANMATO_E2E_SHOTS/wayland-title-menu.png"
grep -q 'cannot play the movie' "$work/game.log" && fail "the movie failed under Wayland"
until_ok "the title music's program under Wayland" a_music_program
no_synthesizer_in_game
music_played
step "title menu reached under Wayland after $(frames_painted) frames"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
step "PASS"
