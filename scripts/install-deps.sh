#!/usr/bin/env bash
# Installs the Debian packages the project needs, by what they are for:
#   --play   building and playing the Linux edition: the compiler, CMake, Qt, libsndfile, the font
#   --web    building and serving the web edition: Emscripten and Node.js
#   --release  making every download (scripts/release.sh): both of those, the Windows cross
#            compiler and installer maker, the Debian package tools, and what compares two builds
#   (none)   everything: all of those, and all that the tests, the Windows edition, the browser
#            tests and the packages need
# Quick when everything is present: dpkg is asked first, and apt-get runs only for what is missing.
set -euo pipefail

play=(
  # toolchain and build
  build-essential cmake pkg-config ninja-build
  # libraries
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-multimedia-dev libsndfile1-dev libgl-dev
  # the dialogs' stand-in face
  fonts-ipafont-gothic
)
web=(
  # the compiler to WebAssembly (it brings its own clang, lld and binaryen) and the JavaScript
  # runtime that runs its tools and the site's small server
  emscripten nodejs
)
release=(
  # the Windows edition and its installer and archive; the Debian package's dependencies
  g++-mingw-w64-x86-64-posix nsis zip dpkg-dev file
  # comparing two builds byte for byte, and building at another time and file listing order
  diffoscope-minimal faketime disorderfs
)
rest=(
  # the tile numerals' serif face, for the art generator
  fonts-ipafont-mincho
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # player-level tests: a real X server, real input, screenshots, a sound server, OCR for the
  # numbers that a dialog shows and the text of a message box, and Python for the fault suite's
  # window-close request
  xvfb xauth xdotool x11-utils imagemagick pulseaudio pulseaudio-utils sox tesseract-ocr python3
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
  # the web edition's tests: real browsers of three engines, driven by npm libraries that bring
  # none of their own (Chromium, Firefox, and WebKitGTK through its driver and MiniBrowser)
  chromium firefox-esr webkit2gtk-driver
  # the publisher's guide's example server configuration (docs/web.md), tried by the site's tests
  nginx
  # load in tests: the widget and player tests run once more on a busy machine
  stress-ng
  # the diagrams of docs/, rendered from their sources, and the face their text is measured in
  graphviz fonts-dejavu-core
)

case "${1:-}" in
  --play) packages=("${play[@]}") ;;
  --web) packages=("${web[@]}") ;;
  --release) packages=("${play[@]}" "${web[@]}" "${release[@]}") ;;
  "") packages=("${play[@]}" "${web[@]}" "${release[@]}" "${rest[@]}") ;;
  *) echo "usage: $0 [--play|--web|--release]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
# Node.js may come from elsewhere than Debian, with its own npm; Debian's needs its npm package.
if [ "${1:-}" != --play ] && ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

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
