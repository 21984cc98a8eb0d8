#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (seconds per
# target, default 60), then prints executions, inputs kept and faults found.
# A fault leaves its input under build/fuzz/faults/<target>/; make it a regular test.
set -uo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build=build/fuzz

cmake --preset fuzz >/dev/null || exit 1
cmake --build --preset fuzz || exit 1

total_faults=0
report=()
for target in save_reader_fuzz number_text_fuzz play_fuzz store_text_fuzz program_stream_fuzz; do
  name="${target%_fuzz}"
  corpus="$build/corpus/$name"
  faults="$build/faults/$name"
  mkdir -p "$corpus" "$faults"
  args=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$faults/"
        -timeout=10 -rss_limit_mb=2048)
  # The play target starts with the same sixteen texts as the save reader.
  [ "$name" != number_text ] && [ "$name" != program_stream ] && args+=(-dict=tests/fuzz/save_reader.dict)
  log="$build/$name.log"
  echo "fuzz: $target for ${seconds}s"
  before=$(find "$faults" -type f | wc -l)
  # The store target saves to a scratch file; on tmpfs its syncs cost nothing.
  scratch="${TMPDIR:-/tmp}"
  [ -d /dev/shm ] && [ -w /dev/shm ] && scratch=/dev/shm
  TMPDIR="$scratch" "$build/tests/fuzz/$target" "${args[@]}" "$corpus" "tests/fuzz/seeds/$name" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  kept=$(find "$corpus" -type f | wc -l)
  found=$(( $(find "$faults" -type f | wc -l) - before ))
  if [ "$status" -ne 0 ] && [ "$found" -eq 0 ]; then found=1; fi
  total_faults=$((total_faults + found))
  report+=("$(printf '%-18s %6ss %12s %8s %7s' "$name" "$seconds" "${runs:-?}" "$kept" "$found")")
  if [ "$found" -ne 0 ]; then
    grep -m3 -E 'invariant broken|runtime error|ERROR: AddressSanitizer|deadly signal' "$log"
    echo "fuzz: the input is in $faults/ and the whole report in $log"
  fi
done

echo
printf '%-18s %7s %12s %8s %7s\n' target time executions corpus faults
printf '%s\n' "${report[@]}"
echo "fuzz: faults found: $total_faults"
[ "$total_faults" -eq 0 ]
