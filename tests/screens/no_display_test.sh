#!/bin/sh
# The program started where no window can open: one line of its own on stderr and exit
# status 1, never Qt's abort (status 134, a core dump) nor its lines about reinstalling.
program=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/run"
failed=0
check() {
  what=$1; shift
  env "$@" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/run" timeout 120 "$program" >"$scratch/out" 2>"$scratch/err"
  status=$?
  lines=$(wc -l <"$scratch/err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q '^zanmato: ' "$scratch/err" || [ -s "$scratch/out" ]; then
    echo "FAIL $what: status $status, stderr:"; cat "$scratch/err"
    failed=1
  else
    echo "ok   $what: $(cat "$scratch/err")"
  fi
}
check "nothing set" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
check "an X display nobody serves" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:1999
check "a Wayland socket that is not there" -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=zanmato-nowhere
check "a platform plugin that does not exist" QT_QPA_PLATFORM=no-such-platform
exit $failed
