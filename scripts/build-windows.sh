#!/usr/bin/env bash
# Cross-builds the Windows edition with MinGW-w64, statically linked, into a build folder
# (default: build-win/). The game lands in <build-dir>/bin/porune.exe with ok.wav and bad.wav
# beside it; the Windows test programs land in the same folder and run under Wine through ctest.
# Usage: scripts/build-windows.sh [build-dir] [extra cmake arguments...]
# The preset is "windows" (CMakePresets.json) unless PORUNE_PRESET names another Windows one;
# PORUNE_TARGET and PORUNE_JOBS work as for scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
PORUNE_PRESET=${PORUNE_PRESET:-windows} exec bash "$root/scripts/build.sh" "$@"
