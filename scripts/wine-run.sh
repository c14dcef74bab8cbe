#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of its own, creating the prefix first when it is
# missing, without prompts (no Mono or Gecko installers) and without Wine's debug chatter.
# The exit code is the program's.
# Usage: scripts/wine-run.sh <prefix-dir> <program.exe> [arguments...]
set -euo pipefail
prefix=$(mkdir -p "$1" && cd "$1" && pwd)
shift
export WINEPREFIX=$prefix WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if [ ! -f "$prefix/system.reg" ]; then
  (
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
      wineboot -i >/dev/null 2>&1 || true
      # Wine draws the window frames itself: test displays run no window manager.
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
      wineserver -w
    fi
  ) 9>"$prefix/.creating"
fi
exec wine "$@"
