# Sourced by the scripts that drive the game at any zoom or in full screen: where the title and
# the main window's game area are on the screen, read from the game's own marks
# (ZANMATO_BENCH_MARKS=1, the program's stderr in $work/game.log). The caller defines work,
# pid and timeout_s.

# lines: how many lines the program's log has now.
lines() { wc -l <"$work/game.log"; }

# wait_log AFTER PATTERN: waits for a line of the log past line AFTER that grep finds; prints it.
wait_log() {
  local after=$1 pattern=$2 deadline=$((SECONDS + timeout_s)) line
  while :; do
    line=$(tail -n +"$((after + 1))" "$work/game.log" | grep -m1 -- "$pattern")
    [ -n "$line" ] && { echo "$line"; return 0; }
    [ $SECONDS -lt $deadline ] && kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
}

# title_area: the title's 500 x 346 design on the screen, its window or in full screen the
# middle of the screen: sets ax, ay (top left, screen pixels) and af (screen pixels a design
# pixel).
title_area() {
  local id
  id=$(xdotool search --onlyvisible --name '^Zanmato$' | head -1)
  [ -n "$id" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$id")"
  read -r ax ay af < <(awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$X" -v y="$Y" 'BEGIN {
    f = w / 500; if (h / 346 < f) f = h / 346
    printf "%d %d %.6f\n", x + (w - 500 * f) / 2, y + (h - 346 * f) / 2, f }')
}

# main_area AFTER: the main window's game area (637 design pixels wide, below the menu bar), from
# its first paint past log line AFTER: sets ax, ay, af, and aw (its width in screen pixels).
main_area() {
  local area
  area=$(wait_log "$1" '^bench-area') || return 1
  read -r _ ax ay aw _ <<<"$area"
  af=$(awk -v w="$aw" 'BEGIN {printf "%.6f", w / 637}')
}

# at X Y: the screen pixels of design point X, Y of the area found last.
at() { awk -v x="$1" -v y="$2" -v ox="$ax" -v oy="$ay" -v f="$af" 'BEGIN {printf "%d %d", ox + x * f, oy + y * f}'; }
# click X Y: a click there.
click() { xdotool mousemove --sync $(at "$1" "$2") click 1; }

# choose_practice N: the Nth entry of the practice list (1 サボリ, 2 射法八節, 3 筋力トレーニング,
# 4 ゴム弓, 5 巻藁, 6 的前) chosen from the keyboard, then 練習開始.
choose_practice() {
  click 90 307; sleep 0.5
  xdotool key --clearmodifiers Escape; sleep 0.2
  # shellcheck disable=SC2046
  xdotool key --clearmodifiers $(yes Down | head -n "$1"); sleep 0.2
  click 361 308; sleep 0.5
}
