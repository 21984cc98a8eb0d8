#!/usr/bin/env bash
# End-to-end run of the real program with a screen reader's view of it: under Xvfb, on a
# private session bus with the AT-SPI bus beside it, a saved player is continued; an AT-SPI
# client (tests/a11y/atspi_client.py) prints the main window's tree and finds the six value
# boxes by name with their values; one 射法八節 turn at 普通に, chosen and pressed with
# xdotool, unlocks ゴム弓, and the client reads the notice's text when it shows and the new
# values once it is closed.
# Usage: scripts/a11y-e2e.sh [build folder]   (default build/default)
# ZANMATO_A11Y_TREE=FILE keeps the main window's tree as the client printed it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xvfb.sh
. scripts/lib/game_window.sh
px() { echo "$1"; }  # logical pixels are screen pixels here

build=${1:-build/default}
program="$build/zanmato"
[ -x "$program" ] || { echo "a11y-e2e: no program at $program" >&2; exit 1; }
program=$(realpath "$program")
client=$(realpath tests/a11y/atspi_client.py)
tree_out=${ZANMATO_A11Y_TREE:+$(realpath -m "$ZANMATO_A11Y_TREE")}
launcher=/usr/libexec/at-spi-bus-launcher
# Debian's own Python, where python3-pyatspi lives, whatever python3 comes first on PATH.
python=/usr/bin/python3

# Every wait is bounded but generous: the run must pass on a slow, shared CI machine.
timeout_s=${ZANMATO_E2E_TIMEOUT:-90}

work=$(mktemp -d)
xvfb_pid=""
bus_pid=""
launcher_pid=""
game_pid=""
cleanup() {
  # The game first, then the accessibility bus (its launcher takes its own bus daemon and
  # the registry with it), then the session bus and the display.
  local p
  for p in "$game_pid" "$launcher_pid" "$bus_pid" "$xvfb_pid"; do
    [ -n "$p" ] || continue
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "a11y-e2e: FAIL: $*" >&2
  [ -s "$work/game.log" ] && { echo "--- program output" >&2; tail -n 40 "$work/game.log" >&2; }
  exit 1
}
step() { echo "a11y-e2e: $*"; }
game_alive() { [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; }
until_ok() {
  local what=$1 deadline=$((SECONDS + timeout_s))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
    game_alive || fail "the program ended while waiting for $what"
    sleep 0.2
  done
}

for tool in "$launcher" dbus-daemon dbus-send xdotool sqlite3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing (scripts/install-deps.sh installs it)"

start_xvfb "$work" 1280x1024 || fail "Xvfb did not start"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home"
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" "$XDG_DATA_HOME/Zanmato" && chmod 700 "$XDG_RUNTIME_DIR"
unset AT_SPI_BUS_ADDRESS

# A session bus of our own, and the accessibility bus announced on it before the game
# starts: Qt looks for it once, at start-up, and starts no launcher itself.
exec 3>"$work/bus"
dbus-daemon --session --nofork --nopidfile --print-address=3 >"$work/dbus.log" 2>&1 &
bus_pid=$!
exec 3>&-
until_bus() { [ -s "$work/bus" ]; }
deadline=$((SECONDS + timeout_s))
until until_bus; do [ $SECONDS -lt $deadline ] || fail "the session bus did not start"; sleep 0.1; done
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
a11y_bus_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
deadline=$((SECONDS + timeout_s))
until a11y_bus_up; do
  [ $SECONDS -lt $deadline ] && kill -0 "$launcher_pid" 2>/dev/null || fail "the accessibility bus did not start"
  sleep 0.1
done
step "session bus and accessibility bus up"

# A saved player, written the way the game keeps one: 型のよさ 88, so that one 射法八節 turn
# at 普通に (+6) passes 90 and unlocks ゴム弓; no fatigue, so no accident; music off.
"$build/tests/savedata/saved_keys_list" >"$work/keys" || fail "no list of the saved keys in $build"
save_row() {
  local section key
  IFS=$'\t' read -r section key < <(awk -F'\t' -v f="$1" '$1 == f {print $2 "\t" $3}' "$work/keys")
  [ -n "$key" ] || fail "no saved key for $1"
  printf "INSERT INTO settings VALUES ('Zanmato', '%s', '%s', '%s');\n" "$section" "$key" "$2"
}
name=弓子
{
  echo "CREATE TABLE settings (application TEXT NOT NULL, section TEXT NOT NULL, key TEXT NOT NULL,"
  echo " value TEXT NOT NULL, PRIMARY KEY (application, section, key)) WITHOUT ROWID;"
  save_row myname "$name"
  save_row kinnryoku 1500
  save_row kata 88
  save_row un 50
  save_row tukare 0
  save_row honnsuu 8
  save_row tekityuu 2
  save_row bgm False
} | sqlite3 "$XDG_DATA_HOME/Zanmato/save.sqlite" || fail "the saved player was not written"

step "starting $program with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/game.log" 2>&1 &
game_pid=$!
until_ok "the title window" window_of_size 500 346
title=$found
click_in "$title" 250 170
until_ok "the title menu" menu_shown "$title"
step "choosing つづきから"
click_in "$title" 250 277
until_ok "the main window" window_of_size 637
main=$found
eval "$(xdotool getwindowgeometry --shell "$main")"
menu_bar=$((HEIGHT - 338))

client() { timeout $((timeout_s + 30)) "$python" "$client" "$@" --pid "$game_pid" --timeout "$timeout_s"; }
client main --expect "筋力 1500" "型のよさ 88" "運 50" "疲れ 0" "的中本数 2" "的中率(%) 25" \
  ${tree_out:+--tree "$tree_out"} || fail "the client did not find the value boxes"

step "choosing 射法八節 at 普通に and pressing 練習開始"
popup_open() { [ "$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | wc -l)" -gt 1 ]; }
popup_closed() { ! popup_open; }
click_in "$main" 90 $((menu_bar + 307))
until_ok "the practice list" popup_open
xdotool key --clearmodifiers Escape
until_ok "the practice list to close" popup_closed
# From nothing chosen, Down steps to サボリ, then to 射法八節.
xdotool key --clearmodifiers Down Down
sleep 0.5
click_in "$main" 361 $((menu_bar + 308))

client notice --title 先輩の言葉 --expect "${name}君はゴム弓やっていいよ。" || fail "the client did not read the unlock notice"
xdotool key --clearmodifiers Return
until_ok "the notice to close" popup_closed
# The turn's luck roll is the game's own chance: 運 may have gained 10.
client values --expect "筋力 1498" "型のよさ 94" "運 50|運 60" "疲れ 6" "的中本数 2" "的中率(%) 25" \
  || fail "the client did not read the new values"

kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
step "PASS"
