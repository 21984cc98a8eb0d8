#!/usr/bin/env bash
# Installs every Debian package Zanmato needs to build, test and run. Safe to run again:
# it asks apt only for what is missing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config git
  libgtest-dev libsqlite3-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev
  # the record windows' charts; Qt Charts' CMake files need the OpenGL module's
  qt6-charts-dev libqt6opengl6-dev
  # the English translation: Qt Linguist's lupdate and lrelease, and their CMake files
  qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools
  libfluidsynth-dev libasound2-dev
  libmpeg2-4-dev
  # FFmpeg's encoder for the test movie
  libavformat-dev libavcodec-dev libavutil-dev
  # run time: soundfont, Qt's own Japanese texts, fonts bundled with the program
  timgm6mb-soundfont qt6-translations-l10n
  fonts-aoyagi-kouzan-t fonts-ipaexfont-gothic fonts-klee fonts-kaushanscript
  # tests: a real X server and a headless Wayland compositor for the end-to-end runs,
  # sanitizers, fuzzing, metadata checks, a decimal-comma locale for the number texts, the
  # package check
  xvfb xauth xdotool x11-utils imagemagick sqlite3 clang libclang-rt-14-dev
  weston qt6-wayland
  appstream desktop-file-utils dpkg-dev file locales lintian
  # a screen reader's view of the running game: a session bus, the AT-SPI bus and registry,
  # and an AT-SPI client library for Debian's Python
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
