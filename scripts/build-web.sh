#!/usr/bin/env bash
# Builds the web edition with Emscripten into a build folder (default: build-web/). The complete
# static site lands in <build-dir>/site/: put that folder on any static host as it is.
# Usage: scripts/build-web.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-web}
shift || true
# Debian's Emscripten ships its system libraries prebuilt: its own cache, never another one. Its
# optimizer runs on Node.js with Debian's JavaScript modules.
unset EM_CACHE
export NODE_PATH=/usr/share/nodejs
generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$build/Makefile" ]; then
  generator=(-G Ninja)
fi
emcmake cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DPORUNE_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build "$build" --parallel "${PORUNE_JOBS:-$(nproc)}"
