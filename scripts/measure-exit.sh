#!/usr/bin/env bash
# How long the program lives on once the player has ended it (終了 in the menu, the close
# box, おわり on the title): from its window gone from the screen to the process gone, against
# a bare Qt window with nothing added closed by its close box, all under one Xvfb,
# interleaved. Prints each route's median, least and most in milliseconds over the runs,
# and every figure to a file. Both moments are taken by one listener (the window's unmap from
# the X server, the process's end through a pidfd), so no start-up of a tool is counted.
# Usage: scripts/measure-exit.sh [build folder] [runs]   (default build/default, 9)
# ZANMATO_EXIT_SETTLE: seconds the game runs on each window before it is ended (default 3);
# 0 ends it while the music's synthesizer is still being made.
# ZANMATO_EXIT_OTHER: another build's program (with its media beside it), measured in the
# same runs, interleaved, under the routes' names with "-other" added: before against after.
# Public tools only: Xvfb, xdotool, sqlite3, python3 (the close box is a WM_DELETE_WINDOW
# message sent through libX11, as a window manager sends it).
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xvfb.sh

build=${1:-build/default}
runs=${2:-9}
settle=${ZANMATO_EXIT_SETTLE:-3}
game=$(realpath "$build/zanmato")
other=${ZANMATO_EXIT_OTHER:+$(realpath "$ZANMATO_EXIT_OTHER")}
bare=$(realpath "$build/tests/bench/bench_bare_window")
prepare=$(realpath "$build/tests/bench/bench_saved_player")
for program in "$game" "$bare" "$prepare" ${other:+"$other"}; do
  [ -x "$program" ] || { echo "measure-exit: no $program" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid="" pid="" watcher=""
trap 'stop_and_remove "$work" "$watcher" "$pid" "$xvfb_pid"' EXIT

start_xvfb "$work" 1280x1024 || { echo "measure-exit: Xvfb did not start" >&2; exit 1; }
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
raw="$build/exit-runs.txt"
: >"$raw"

# X requests a window manager would make, through libX11 from python3:
#   close WINDOW   sends the close box's WM_DELETE_WINDOW
#   watch WINDOW PID   prints "ready" once listening, then the times (ms) at which the window
#                      was unmapped and the process ended (seen through a pidfd, so no
#                      fork of the shell's is counted)
cat >"$work/x.py" <<'PY'
import ctypes, os, select, sys, time
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
window = int(sys.argv[2])
if sys.argv[1] == "close":
    e = Event()
    e.xclient.type = 33  # ClientMessage
    e.xclient.window = window
    e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
    e.xclient.format = 32
    e.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(d, window, 0, 0, ctypes.byref(e))
    x.XSync(d, 0)
else:
    process = os.pidfd_open(int(sys.argv[3]))
    x.XSelectInput(d, window, 1 << 17)  # StructureNotifyMask
    x.XSync(d, 0)
    print("ready", flush=True)
    e = Event()
    while True:
        x.XNextEvent(d, ctypes.byref(e))
        if e.type in (17, 18):  # DestroyNotify, UnmapNotify
            print(time.time_ns() // 1000000, flush=True)
            break
    select.select([process], [], [])
    print(time.time_ns() // 1000000, flush=True)
PY
xhelp() { python3 "$work/x.py" "$@"; }

# watch_window <window>: a listener for the window's going, ready before this returns.
watch_window() {
  : >"$work/gone"
  xhelp watch "$1" "$pid" >"$work/gone" 2>/dev/null &
  watcher=$!
  local _
  for _ in $(seq 1 100); do grep -q ready "$work/gone" && return 0; sleep 0.05; done
  return 1
}

# until <seconds> <command...>
until_ok() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  while ! "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}
window_named() {
  found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
  [ -n "$found" ]
}
window_of_width() {
  local id
  found=""
  for id in $(xdotool search --onlyvisible --name '^Zanmato$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
    [ "$WIDTH" = "$1" ] && { found=$id; return 0; }
  done
  return 1
}
click_in() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --sync $((X + $2)) $((Y + $3)) click 1
}
popup_open() { [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -gt 1 ]; }

# ended <route>: waits for the program and records how long, in ms, it lived on after its
# window went.
ended() {
  wait "$pid"
  local code=$?
  pid=""
  wait "$watcher" 2>/dev/null
  watcher=""
  local gone end
  gone=$(sed -n 2p "$work/gone")
  end=$(sed -n 3p "$work/gone")
  [ -n "$gone" ] && [ -n "$end" ] || { echo "measure-exit: $1: the window's going was not seen" >&2; return 1; }
  echo "$1 $((end - gone)) $code" >>"$raw"
}

# A saved player with the music on, continued, so that the background music plays.
fresh_save() {
  rm -rf "$XDG_DATA_HOME"
  mkdir -p "$XDG_DATA_HOME/Zanmato"
  "$prepare" "$XDG_DATA_HOME/Zanmato/save.sqlite" >/dev/null || return 1
  sqlite3 "$XDG_DATA_HOME/Zanmato/save.sqlite" \
    "UPDATE settings SET value='True' WHERE section='設定' AND key='BGM'" || return 1
}

# The title, past its movie; its window in $title.
to_title() {
  "$playing" >>"$work/game.log" 2>&1 &
  pid=$!
  until_ok 60 window_of_width 500 || return 1
  title=$found
  sleep 1
  click_in "$title" 250 170  # skips the movie; the panel slides in, the title music starts
  sleep 0.5
  sleep "$settle"
}

# The main window of the continued player, its music playing for a while; its id in $main.
to_main() {
  to_title || return 1
  click_in "$title" 250 277  # つづきから
  until_ok 60 window_of_width 637 || return 1
  main=$found
  sleep "$settle"
}

route_bare() {
  "$bare" >/dev/null 2>&1 &
  pid=$!
  until_ok 60 window_named '^Zanmato bench$' || return 1
  sleep 1
  watch_window "$found" || return 1
  xhelp close "$found"
  ended bare
}

route_menu() {
  fresh_save && to_main || return 1
  click_in "$main" 20 10
  until_ok 10 popup_open || return 1
  watch_window "$main" || return 1
  xdotool key --clearmodifiers Down Return
  ended "menu$suffix"
}

route_close_box() {
  fresh_save && to_main || return 1
  watch_window "$main" || return 1
  xhelp close "$main"
  ended "close-box$suffix"
}

route_owari() {
  fresh_save && to_title || return 1
  eval "$(xdotool getwindowgeometry --shell "$title")"
  xdotool mousemove --sync $((X + 250)) $((Y + 320))
  watch_window "$title" || return 1
  xdotool click 1
  ended "owari$suffix"
}

for run in $(seq 1 "$runs"); do
  for route in bare menu close_box owari; do
    for playing in "$game" ${other:+"$other"}; do
      suffix=""
      [ "$playing" = "$game" ] || suffix="-other"
      [ "$route" = bare ] && [ -n "$suffix" ] && continue
      if ! "route_$route"; then
        echo "measure-exit: run $run, $route$suffix did not get through" >&2
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
        [ -n "$watcher" ] && kill "$watcher" 2>/dev/null && wait "$watcher" 2>/dev/null
        pid="" watcher=""
      fi
    done
  done
  echo "measure-exit: run $run of $runs done" >&2
done

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "ms from the window gone to the process gone"
printf '%-10s %6s %8s %8s %8s\n' route runs median min max
for route in bare menu close-box owari ${other:+menu-other close-box-other owari-other}; do
  figures=$(awk -v r="$route" '$1 == r && $3 == 0 { print $2 }' "$raw")
  [ -n "$figures" ] || { printf '%-10s %6s\n' "$route" 0; continue; }
  printf '%-10s %6s %8s %8s %8s\n' "$route" "$(echo "$figures" | wc -l)" "$(echo "$figures" | median)" \
    "$(echo "$figures" | sort -n | head -n1)" "$(echo "$figures" | sort -n | tail -n1)"
done
echo "figures in $raw (route, ms from the window gone to the end, exit status)" >&2
