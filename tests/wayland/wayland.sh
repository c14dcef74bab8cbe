#!/usr/bin/env bash
# The game on a Wayland desktop: weston's headless back end (pixman renderer) at output scale 1
# and 2, the game with QT_QPA_PLATFORM=wayland, and screenshots from the compositor until one
# shows the freshly dealt board drawn from the art for that scale, pixel for pixel. Runs
# unattended (also as root, with a runtime folder of its own, mode 0700) and stops by itself.
# Usage: wayland.sh <porune executable> <grab_check executable> <asset folder> <screenshot folder>
set -euo pipefail
game=$(readlink -f "$1")
check=$(readlink -f "$2")
assets=$(readlink -f "$3")
shots=$(mkdir -p "$4" && cd "$4" && pwd)
work=$(mktemp -d)
chmod 0700 "$work"
weston_pid=""
game_pid=""
stop() {
  for pid in $game_pid $weston_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  game_pid="" weston_pid=""
}
cleanup() {
  stop
  rm -rf "$work"
}
trap cleanup EXIT

# No X display and no XWayland: the window can only come up as a Wayland client.
export XDG_RUNTIME_DIR=$work PULSE_SERVER=unix:/nonexistent/porune-wayland
unset DISPLAY

for scale in 1 2; do
  socket=porune-$scale
  # --debug offers the screenshooter; --idle-time=0 keeps the screen from locking.
  weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --scale="$scale" \
    --socket="$socket" --idle-time=0 --debug --no-config --shell=desktop-shell.so \
    >"$work/weston-$scale.log" 2>&1 &
  weston_pid=$!
  for _ in $(seq 100); do [ -S "$work/$socket" ] && break; sleep 0.05; done
  [ -S "$work/$socket" ] || { cat "$work/weston-$scale.log" >&2; echo "FAIL: weston did not start" >&2; exit 1; }

  (cd "$(dirname "$game")" && WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland exec "$game") \
    >"$work/game-$scale.log" 2>&1 &
  game_pid=$!

  mkdir -p "$work/grab-$scale"
  ok=0
  for _ in $(seq 40); do
    sleep 0.25
    kill -0 "$game_pid" 2>/dev/null || break
    rm -f "$work/grab-$scale"/*.png
    (cd "$work/grab-$scale" && WAYLAND_DISPLAY=$socket timeout 10 weston-screenshooter) \
      >>"$work/grab-$scale.log" 2>&1 || continue
    shot=$(ls "$work/grab-$scale"/*.png 2>/dev/null | head -n 1)
    [ -n "$shot" ] || continue
    if "$check" "$shot" "$scale" "$assets" 2>"$work/check-$scale.log"; then
      ok=1
      cat "$work/check-$scale.log"
      cp "$shot" "$shots/wayland-scale-$scale.png"
      break
    fi
  done
  if [ "$ok" != 1 ]; then
    [ -n "${shot:-}" ] && cp "$shot" "$shots/wayland-scale-$scale-failure.png"
    for log in "$work"/*.log; do echo "--- $(basename "$log")" >&2; cat "$log" >&2; done
    echo "FAIL: at output scale $scale the board never showed natively on Wayland" >&2
    exit 1
  fi
  stop
done
echo "the game ran natively on Wayland at output scales 1 and 2"
