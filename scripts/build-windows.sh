#!/usr/bin/env bash
# Cross-builds the Windows edition with MinGW-w64, statically linked, into a build folder
# (default: build-win/). The game lands in <build-dir>/bin/porune.exe with ok.wav and bad.wav
# beside it; the Windows test programs land in the same folder and run under Wine through ctest.
# Usage: scripts/build-windows.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-win}
shift || true
generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$build/Makefile" ]; then
  generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release "$@" \
  >/dev/null
cmake --build "$build" --parallel "${PORUNE_JOBS:-$(nproc)}"
