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
if [ ! -f "$prefix/.porune-ready" ]; then
  (
    flock 9
    if [ ! -f "$prefix/.porune-ready" ]; then
      wineboot -i >/dev/null 2>&1 || true
      # Wine draws the window frames itself: test displays run no window manager.
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
      # Neither Wine's own UI face nor the game's face is installed here: Japanese titles, menus
      # and dialogs read in the Japanese gothic that is, as on a Japanese desktop.
      for face in Tahoma 'ＭＳ Ｐゴシック'; do
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d IPAPGothic /f \
          >/dev/null 2>&1 || true
      done
      wineserver -w
      touch "$prefix/.porune-ready"
    fi
  ) 9>"$prefix/.creating"
fi
exec wine "$@"
