#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from the folder that holds its sounds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$root/build"
cd "$root/build/bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Start the game on a desktop, or try it on a virtual screen:" >&2
  echo "  cd $root/build/bin && xvfb-run -a -s '-screen 0 1024x768x24' ./porune" >&2
  exit 1
fi
exec ./porune
