#!/usr/bin/env bash
# Rebuilds the playback test fixtures: two tiny MIDI files written byte by byte.
set -euo pipefail
cd "$(dirname "$0")"

# short.mid: 120 bpm, 480 ticks a quarter, koto; C5 for 240 ticks, E5 for 336: the music
# ends at tick 576, 600 ms in.
printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0' > short.mid
printf 'MTrk\x00\x00\x00\x20' >> short.mid
printf '\x00\xff\x51\x03\x07\xa1\x20\x00\xc0\x6b' >> short.mid
printf '\x00\x90\x48\x64\x81\x70\x80\x48\x40' >> short.mid
printf '\x00\x90\x4c\x64\x82\x50\x80\x4c\x40' >> short.mid
printf '\x00\xff\x2f\x00' >> short.mid

# long.mid: the same voice, four quarter notes C5 D5 G5 A5: 1920 ticks, two seconds.
printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0' > long.mid
printf 'MTrk\x00\x00\x00\x32' >> long.mid
printf '\x00\xff\x51\x03\x07\xa1\x20\x00\xc0\x6b' >> long.mid
for key in 48 4a 4f 51; do
  printf "\\x00\\x90\\x$key\\x64\\x83\\x60\\x80\\x$key\\x40" >> long.mid
done
printf '\x00\xff\x2f\x00' >> long.mid

# The movie tests' movie is encoded at build time (tests/playback/make_colour_movie.cpp).
