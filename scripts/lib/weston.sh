# Sourced by the scripts that run the game under Wayland: a headless weston of their own
# (pixman, so that it can take screenshots). It has no input devices to click with.

# start_weston WORK SIZE: weston at SIZE (WIDTHxHEIGHT) on a socket of its own in a runtime
# folder under WORK, Qt pointed at it and the X display forgotten; sets weston_pid for the
# caller's clean-up. Fails, its log on stderr, when no socket came up within 10 s.
start_weston() {
  local work=$1 size=$2
  unset DISPLAY
  export XDG_RUNTIME_DIR="$work/wayland-runtime" WAYLAND_DISPLAY=zanmato-weston QT_QPA_PLATFORM=wayland
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  printf '[shell]\nbackground-color=0xff203040\npanel-position=none\n' >"$work/weston.ini"
  weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" --width="${size%x*}" \
    --height="${size#*x}" --idle-time=0 --debug --config="$work/weston.ini" >"$work/weston.log" 2>&1 &
  weston_pid=$!
  for _ in $(seq 1 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && return 0
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$work/weston.log" >&2
  return 1
}

# movie_once_folder DIR GAME: DIR made a folder of its own for the built GAME, whose
# zanmato-movie plays the movie once, so that the title's menu comes up with no click.
movie_once_folder() {
  local once=$1 game=$2
  mkdir -p "$once"
  cp "$game" "$once/zanmato"
  ln -s "$(dirname "$game")/media" "$once/media"
  ln -s "$(dirname "$game")/zanmato-music" "$once/zanmato-music"
  printf '#!/bin/sh\nexec "%s" "$@" --repeats 1\n' "$(dirname "$game")/zanmato-movie" >"$once/zanmato-movie"
  chmod +x "$once/zanmato-movie"
}

# wayland_shot WORK FILE: the whole output, through weston's screenshooter.
wayland_shot() {
  rm -f "$1"/wayland-screenshot-*.png
  (cd "$1" && timeout 20 weston-screenshooter >/dev/null 2>&1) || return 1
  mv "$1"/wayland-screenshot-*.png "$2" 2>/dev/null
}
