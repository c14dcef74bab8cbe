#!/usr/bin/env bash
# Installs every Debian package that building, running, testing and packaging the game needs.
# Quick when everything is present: dpkg is asked first, and apt-get runs only for what is missing.
set -euo pipefail

packages=(
  # toolchain and build
  build-essential cmake pkg-config ninja-build
  # libraries
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-multimedia-dev libsndfile1-dev
  libgl-dev
  # fonts: the dialogs' stand-in face and the tile numerals' serif face
  fonts-ipafont-gothic fonts-ipafont-mincho
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # player-level tests: a real X server, real input, screenshots, a sound server, and OCR for the
  # numbers that a dialog shows
  xvfb xauth xdotool x11-utils imagemagick pulseaudio pulseaudio-utils sox tesseract-ocr
  # packaging checks (lnkinfo reads the Windows installer's shortcuts)
  desktop-file-utils appstream dpkg-dev file liblnk-utils
  # reliability: sanitizers' runtime, fuzzing, memcheck
  clang libclang-rt-14-dev valgrind
  # the Windows edition: cross compiler, Wine to run it and its tests, installer and archive tools
  g++-mingw-w64-x86-64-posix wine wine64 nsis zip unzip
  # Wine's own symbol face, which draws the buttons of the window frames Wine draws itself
  fonts-wine
  # display scales: native Wayland, and a headless compositor to test it
  qt6-wayland weston
  # package checks
  lintian
  # load in tests: the widget and player-level tests run once more on an oversubscribed machine
  stress-ng
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
