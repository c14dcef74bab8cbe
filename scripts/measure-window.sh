#!/usr/bin/env bash
# Measures the game against a bare Qt window of the same size, side by side under Xvfb: time from
# start to the first drawn board (for the bare window: to its first drawn pixel), CPU use over
# 10 s while nothing moves, and peak resident memory. A window that presents a 648 x 376 picture
# every 30 ms without care is measured too, as the idle-CPU reference.
# Usage: scripts/measure-window.sh [build-dir] [runs]   (build first: scripts/build.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-3}
bin=$build/bin
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
export PULSE_SERVER=unix:/nonexistent/porune-measure XDG_RUNTIME_DIR="$work"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# Both windows are centred on the 1024 x 768 screen: client area at (156, 164). The probe pixel
# lies on the board's last pixel row, which shows the board green once the first tick has drawn.
px=$((156 + 32 + 300)); py=$((164 + 32 + 375))
cd "$bin"
for run in $(seq "$runs"); do
  echo "game    $("$bin/first_frame" $px $py 0,80,0 10 "$bin/porune")" | tee -a "$work/results"
  echo "bare    $("$bin/first_frame" $px $py changed 10 "$bin/bare_window")" | tee -a "$work/results"
  echo "careless $("$bin/first_frame" $px $py changed 10 "$bin/bare_window" --careless)" | tee -a "$work/results"
done

echo
echo "medians over $runs runs:"
awk '{
  name = $1
  for (i = 2; i <= NF; i++) { split($i, kv, "="); values[name, kv[1], ++count[name, kv[1]]] = kv[2]; keys[kv[1]] = 1 }
  names[name] = 1
}
function median(name, key,   n, i, j, t, a) {
  n = count[name, key]
  for (i = 1; i <= n; i++) a[i] = values[name, key, i]
  for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
  return a[int((n + 1) / 2)]
}
END {
  printf "%-9s %10s %17s %10s\n", "", "first_ms", "idle_cpu_percent", "peak_kib"
  split("game bare careless", order, " ")
  for (o = 1; o <= 3; o++) {
    name = order[o]
    printf "%-9s %10s %17s %10s\n", name, median(name, "first_ms"), median(name, "idle_cpu_percent"), median(name, "peak_kib")
  }
  printf "\ngame / bare: first board %.2fx, peak memory %.2fx\n",
    median("game", "first_ms") / median("bare", "first_ms"), median("game", "peak_kib") / median("bare", "peak_kib")
}' "$work/results"
