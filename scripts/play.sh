#!/usr/bin/env bash
# Installs only what playing needs, builds only the game, and starts it from the folder that holds
# its sounds. (The test command, scripts/test.sh, installs and builds everything else.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" --play
PORUNE_PRESET=play PORUNE_TARGET=porune bash "$root/scripts/build.sh" "$root/build"
cd "$root/build/bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Start the game on a desktop, or try it on a virtual screen:" >&2
  echo "  cd $root/build/bin && xvfb-run -a -s '-screen 0 1024x768x24' ./porune" >&2
  exit 1
fi
exec ./porune
