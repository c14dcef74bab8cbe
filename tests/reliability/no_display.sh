#!/usr/bin/env bash
# Without a display the game says so plainly and ends with exit code 1, without a core dump:
# once with no display named at all, once with one named that does not answer.
# Usage: no_display.sh <path of the porune executable>
set -euo pipefail
game=$(readlink -f "$1")
cd "$(dirname "$game")"
out=$(mktemp)
trap 'rm -f "$out"' EXIT

check() {
  local what=$1
  shift
  local code=0
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$game" >"$out" 2>&1 || code=$?
  if [ "$code" -ne 1 ]; then
    echo "FAIL ($what): exit code $code, expected 1" >&2
    cat "$out" >&2
    exit 1
  fi
  grep -q 'needs a graphical desktop' "$out" || { echo "FAIL ($what): no clear message" >&2; cat "$out" >&2; exit 1; }
}
check "no DISPLAY" -u DISPLAY
check "unreachable DISPLAY" DISPLAY=:4711
echo "PASS: a clear message and exit code 1 without a display"
