#!/usr/bin/env bash
# Builds the web edition with Emscripten into a build folder (default: build-web/). The complete
# static site lands in <build-dir>/site/: put that folder on any static host as it is.
# Usage: scripts/build-web.sh [build-dir] [extra cmake arguments...]
# The preset is "web" (CMakePresets.json) unless PORUNE_PRESET names another web one;
# PORUNE_TARGET and PORUNE_JOBS work as for scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Debian's Emscripten ships its system libraries prebuilt: its own cache, never another one. Its
# optimizer runs on Node.js with Debian's JavaScript modules, while the build runs too.
unset EM_CACHE
export NODE_PATH=/usr/share/nodejs
PORUNE_PRESET=${PORUNE_PRESET:-web} exec bash "$root/scripts/build.sh" "$@"
