# Sourced by the benchmark and screenshot scripts: finding and driving the game's windows
# under their own X server. The caller defines px (logical pixels to screen pixels at its
# scale), timeout_s, and pid (the program being waited on).

# Qt rounds a scaled window's size either way.
near() { [ $(($1 - $2)) -ge -1 ] && [ $(($1 - $2)) -le 1 ]; }

# window_of_size W [H]: a visible Zanmato window of that logical size; its id in $found.
window_of_size() {
  local id
  found=""
  for id in $(xdotool search --onlyvisible --name '^Zanmato$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
    if near "$WIDTH" "$(px "$1")" && { [ -z "${2:-}" ] || near "$HEIGHT" "$(px "$2")"; }; then
      found=$id
      return 0
    fi
  done
  return 1
}
# wait_for CMD...: until CMD holds, while the program lives, for timeout_s at most.
wait_for() {
  local deadline=$((SECONDS + timeout_s))
  until "$@"; do
    [ $SECONDS -lt $deadline ] && kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
}
# click_in WINDOW X Y: a click at logical X, Y inside the window.
click_in() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --sync $((X + $(px "$2"))) $((Y + $(px "$3"))) click 1
}
# The title menu is up: its silver entries are plain greys on black, which the movie
# (decoded colour) never is.
menu_shown() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root -crop "$(px 300)x$(px 100)+$((X + $(px 100)))+$((Y + $(px 200)))" -depth 8 txt:- 2>/dev/null \
    | sed -n 's/^[0-9]*,[0-9]*: (\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p' \
    | awk '$1 == $2 && $2 == $3 && $1 > 96 {n++} END {exit !(n > 150)}'
}
# arm_shot WINDOW: on the main window, 的前 (the sixth practice) and 練習開始 arm the shot;
# the mouse then rests on the scene, over the target.
arm_shot() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  local bar=$((HEIGHT - $(px 338)))   # the menu bar, in screen pixels
  xdotool mousemove --sync $((X + $(px 90))) $((Y + bar + $(px 307))) click 1
  sleep 0.5
  xdotool key --clearmodifiers Escape
  sleep 0.2
  xdotool key --clearmodifiers Down Down Down Down Down Down
  sleep 0.2
  xdotool mousemove --sync $((X + $(px 361))) $((Y + bar + $(px 308))) click 1
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --sync $((X + $(px 207))) $((Y + bar + $(px 156)))
  sleep 1
}
