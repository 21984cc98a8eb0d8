# Sourced by the benchmark scripts: CPU, wake-ups and memory of a process and its children,
# read from /proc. The caller defines work (a scratch folder), window (seconds a load is
# taken over) and hz (clock ticks a second).

# The process and its children: the game plays its intro movie in a program of its own,
# zanmato-movie, whose cost is the game's.
family() {
  echo "$1"
  awk -v p="$1" '{sub(/^.*\) /, ""); if ($2 == p) print FILENAME}' /proc/[0-9]*/stat 2>/dev/null \
    | cut -d/ -f3
}
# utime + stime of the process and its children, dead threads included, in clock ticks.
cpu_ticks() {
  local p
  for p in $(family "$1"); do cat "/proc/$p/stat" 2>/dev/null; done \
    | awk '{sub(/^.*\) /, ""); t += $12 + $13} END {if (NR) print t}'
}
# Per thread of the process and its children: id, context switches (voluntary +
# involuntary), nanoseconds on a CPU.
thread_counts() {
  local t
  for t in $(family "$1" | sed 's|.*|/proc/&/task/*|'); do
    awk -v id="${t##*/}" -v run="$(cut -d' ' -f1 "$t/schedstat" 2>/dev/null)" \
      '/ctxt_switches/ {s += $2} END {print id, s, run + 0}' "$t/status" 2>/dev/null
  done
}
# CPU (% of one core, from utime+stime and from schedstat) and wake-ups per second over
# $window seconds. Threads that start meanwhile count from zero.
load_of() {
  local p=$1 c0 c1 t0 t1
  c0=$(cpu_ticks "$p"); thread_counts "$p" >"$work/before"; t0=$EPOCHREALTIME
  sleep "$window"
  c1=$(cpu_ticks "$p"); thread_counts "$p" >"$work/after"; t1=$EPOCHREALTIME
  [ -n "$c0" ] && [ -n "$c1" ] || { echo "nan nan nan"; return 1; }
  awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$hz" '
    NR == FNR { s[$1] = $2; r[$1] = $3; next }
    { w += $2 - s[$1]; ns += $3 - r[$1] }
    END { d = t1 - t0; printf "%.3f %.4f %.2f\n", (c1 - c0) / hz / d * 100, ns / 1e9 / d * 100, w / d }
  ' "$work/before" "$work/after"
}
# Resident memory of the process and its children (none, once the title has gone), and the
# process's own peak.
memory_of() {
  local p
  for p in $(family "$1"); do cat "/proc/$p/status" 2>/dev/null; done \
    | awk '/^VmRSS/ {r += $2} /^VmHWM/ && !h {h = $2} END {printf "%.1f %.1f\n", r / 1024, h / 1024}'
}

