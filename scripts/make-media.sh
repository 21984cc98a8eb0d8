#!/usr/bin/env bash
# Rebuilds the music and movie generators and regenerates every file in media/ (the twelve MIDI
# tracks, HASSETU.mpg and its English HASSETU.en.mpg), then prints the notes table for docs/media.md.
#
# Making the media needs, beyond the build dependencies of scripts/install-deps.sh, Debian's
# ffmpeg (it encodes the movie) and fonts-kaushanscript (the names on the English movie's scroll). With --check it also renders every track to audio with
# fluidsynth and measures it with sox, and probes the movie with ffprobe (from ffmpeg). These are tools for making the media only: the game neither
# builds nor runs with them, so they are not in the install list.
#
#   scripts/make-media.sh            regenerate media/
#   scripts/make-media.sh --check    regenerate, then listen-check by waveform and probe the movie
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/default"
check=false
[ "${1:-}" = "--check" ] && check=true

for tool in ffmpeg cmake; do
  command -v "$tool" >/dev/null || { echo "make-media: $tool is missing (apt-get install $tool)" >&2; exit 1; }
done

cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default --target compose_music make_movie

echo "make-media: composing the music"
"$build/tools/music/compose_music" "$root/media" > "$build/tracks.md"
echo "make-media: drawing and encoding the movie"
QT_QPA_PLATFORM=offscreen "$build/tools/movie/make_movie" "$root/media/HASSETU.mpg"
QT_QPA_PLATFORM=offscreen "$build/tools/movie/make_movie" "$root/media/HASSETU.en.mpg" --english
cat "$build/tracks.md"

$check || exit 0

for tool in fluidsynth sox ffprobe; do
  command -v "$tool" >/dev/null || { echo "make-media: $tool is missing for --check" >&2; exit 1; }
done
soundfont=/usr/share/sounds/sf2/default-GM.sf2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
printf '%-12s %8s %8s %8s %8s %8s  %s\n' file midi wav sounding rms peak verdict
for name in opening 0 1 2 3 4 5 6 7 8 9 10; do
  fluidsynth -ni -q -F "$scratch/$name.wav" -r 44100 "$soundfont" "$root/media/$name.mid" >/dev/null 2>&1
  midi=$(grep "^| $name.mid |" "$build/tracks.md" | sed 's/.*(\([0-9.]*\) s).*/\1/')
  # fluidsynth renders on through the reverb's tail and some silence; "sounding" ends where the
  # sound falls below -60 dB, which should be where the file ends
  sounding=$(sox "$scratch/$name.wav" -n reverse silence 1 0.01 -60d reverse stat 2>&1 | awk '/^Length/ {print $3}')
  read -r length rms peak < <(sox "$scratch/$name.wav" -n stat 2>&1 | awk '
    /^Length/ {l=$3} /^RMS +amplitude/ {r=$3}
    /^Maximum amplitude/ {mx=$3} /^Minimum amplitude/ {mn=-$3}
    END {printf "%s %s %s\n", l, r, (mx > mn ? mx : mn)}')
  verdict=ok
  awk -v r="$rms" 'BEGIN {exit !(r < 0.005)}' && verdict="too quiet" && failed=1
  awk -v p="$peak" 'BEGIN {exit !(p >= 0.99)}' && verdict="clipping" && failed=1
  awk -v m="$midi" -v s="$sounding" 'BEGIN {exit !(m < 60 || m > 120 || s - m > 1 || m - s > 1)}' \
    && verdict="length" && failed=1
  printf '%-12s %8.2f %8.2f %8.2f %8.4f %8.4f  %s\n' "$name.mid" "$midi" "$length" "$sounding" "$rms" "$peak" "$verdict"
done
for movie in HASSETU.mpg HASSETU.en.mpg; do
  ffprobe -hide_banner -v error -show_entries format=format_name,duration:stream=codec_name,width,height,r_frame_rate \
    -of default=noprint_wrappers=1 "$root/media/$movie" | sed "s/^/$movie: /"
  ls -l "$root/media/$movie" | awk -v m="$movie" '{printf "%s: %d bytes\n", m, $5}'
done
exit $failed
