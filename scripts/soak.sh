#!/usr/bin/env bash
# Long runs under AddressSanitizer and UndefinedBehaviorSanitizer: thousands of whole
# games played by the bot to graduation, then hundreds of kills of a process in the
# middle of saving. Prints what held. The regular suite runs short versions of both.
# Usage: scripts/soak.sh [games] [kills]      (defaults: 5000 games, 300 kills)
set -uo pipefail
cd "$(dirname "$0")/.."

games="${1:-5000}"
kills="${2:-300}"
build=build/sanitize

cmake --preset sanitize >/dev/null || exit 1
cmake --build --preset sanitize --target core_tests store_tests store_crash_child || exit 1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=0

echo "soak: $games whole games under the sanitizers"
start=$SECONDS
ZANMATO_SOAK_GAMES="$games" "$build/tests/core_tests" --gtest_filter='WholeGame.*' \
  >"$build/games.log" 2>&1
games_status=$?
games_time=$((SECONDS - start))
games_line=$(grep -m1 -E '^[0-9]+ games, ' "$build/games.log")
if [ "$games_status" -ne 0 ]; then
  failed=1
  grep -m5 -E 'Failure|game [0-9]+:|runtime error|ERROR: AddressSanitizer' "$build/games.log"
fi

echo "soak: $kills kills of a saving process"
start=$SECONDS
ZANMATO_SOAK_KILLS="$kills" "$build/tests/savedata/store_tests" \
  --gtest_filter='SqliteStoreCrash.KilledWhileSavingLeavesOneWholeSave' >"$build/kills.log" 2>&1
kills_status=$?
kills_time=$((SECONDS - start))
kills_line=$(grep -m1 -E 'kills survived' "$build/kills.log")
if [ "$kills_status" -ne 0 ]; then
  failed=1
  grep -m5 -E 'Failure|kill [0-9]+|runtime error|ERROR: AddressSanitizer|lost' "$build/kills.log"
fi

echo
echo "whole games (${games_time}s): ${games_line:-none finished}"
echo "  $([ "$games_status" -eq 0 ] && echo "every invariant held in every game" || echo "FAILED: see $build/games.log")"
echo "store kills (${kills_time}s): ${kills_line:-none finished}"
[ "$kills_status" -eq 0 ] || echo "  FAILED: see $build/kills.log"
echo "soak: $([ "$failed" -eq 0 ] && echo held || echo FAILED)"
exit "$failed"
