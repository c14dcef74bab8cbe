#!/usr/bin/env bash
# Runs a Windows program under Wine at another screen density: in its own prefix, with the
# density Wine reads when a program starts (the LogPixels value under HKCU\Control Panel\Desktop)
# set for the run and removed again afterwards, on a display of its own large enough for the
# window at that density, and with a sound server of its own. PORUNE_TEST_DPI tells the program
# the density asked for. The exit code is the program's.
# Usage: at_dpi.sh <prefix-dir> <dpi> <program.exe> [arguments...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
prefix=$(mkdir -p "$1" && cd "$1" && pwd)
dpi=$2
shift 2
bash "$root/scripts/wine-prefix.sh" "$prefix"
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
key='HKCU\Control Panel\Desktop'
restore() {
  wine reg delete "$key" /v LogPixels /f >/dev/null 2>&1 || true
  timeout 60 wineserver -w || true
}
trap restore EXIT
wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
PORUNE_TEST_DPI=$dpi xvfb-run -a -s "-screen 0 3000x1900x24 -nolisten tcp" \
  bash "$here/with_sound_server.sh" wine "$@"
