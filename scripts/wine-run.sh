#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of its own, made first by wine-prefix.sh when it
# is missing (no prompts), and without Wine's debug chatter.
# The exit code is the program's.
# Usage: scripts/wine-run.sh <prefix-dir> <program.exe> [arguments...]
set -euo pipefail
prefix=$(mkdir -p "$1" && cd "$1" && pwd)
shift
export WINEPREFIX=$prefix WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
bash "$(dirname "$0")/wine-prefix.sh" "$prefix"
exec wine "$@"
