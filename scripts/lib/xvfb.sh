# Sourced by the benchmark and screenshot scripts: an X server of their own.

# start_xvfb WORK SIZE: starts Xvfb at SIZE (WIDTHxHEIGHT) on a display it picks itself, so
# that runs side by side never meet; sets xvfb_pid for the caller's clean-up, points Qt's xcb
# platform at it and forgets any Wayland session. Fails when no display came up.
start_xvfb() {
  local work=$1 size=$2
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY SESSION_MANAGER
}

# stop_and_remove WORK PID...: at the end of a script, however it comes: the processes it
# still has running (empty names skipped) are stopped and reaped, and WORK is removed.
stop_and_remove() {
  local work=$1 p
  shift
  for p in "$@"; do [ -n "$p" ] && kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
