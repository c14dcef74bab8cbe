#!/usr/bin/env bash
# Measures the game against bare Qt windows of the same size, side by side under Xvfb: time from
# start to the first drawn board (for a bare window: to its first drawn pixel), CPU use over 10 s
# (or the idle seconds given)
# while nothing moves, and peak resident memory. Each run measures, one after the other:
#   game      the game at scale 1
#   bare      a bare window
#   careless  a window that presents a 648 x 376 picture every 30 ms without care
#   timer     a bare window whose 30 ms timer does nothing: the idle yardstick
#   game@2    the game at scale 2 (QT_SCALE_FACTOR=2), drawing the 2x art
#   timer@2   the timer window at scale 2
# Usage: bench/measure-window.sh [build-dir] [runs] [idle-seconds]   (build first: scripts/build.sh)
# CPU time is counted in clock ticks of 10 ms: an idle period of 30 s tells 0.03% apart.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-3}
idle=${3:-10}
bin=$build/bin
# A virtual screen with room for the window at scale 2 (1424 x 880 device pixels), a work folder
# and no sound server; ended at exit.
source "$root/bench/linux-measure-setup.sh" 2048x1536x24

# Every window is centred on the screen. The probe pixel lies on the board's last pixel row, which
# shows the board green once the first tick has drawn: at scale 1 the client area is at
# (668, 548); at scale 2 the screen is 1024 x 768 logical pixels and the client area is at
# logical (156, 164), device (312, 328), with every logical pixel two device pixels across.
px1=$((668 + 32 + 300)); py1=$((548 + 32 + 375))
px2=$((312 + 2 * (32 + 300))); py2=$((328 + 2 * (32 + 375)))
# The scale goes to the measured program only (through env), never to the measuring one.
measure() {  # name x y colour program [arguments...]
  local name=$1
  shift
  echo "$name $("$bin/first_frame" "$1" "$2" "$3" "$idle" "${@:4}")" | tee -a "$work/results"
}
cd "$bin"
for run in $(seq "$runs"); do
  measure game "$px1" "$py1" 0,80,0 "$bin/porune"
  measure bare "$px1" "$py1" changed "$bin/bare_window"
  measure careless "$px1" "$py1" changed "$bin/bare_window" --careless
  measure timer "$px1" "$py1" changed "$bin/bare_window" --timer
  measure game@2 "$px2" "$py2" 0,80,0 env QT_SCALE_FACTOR=2 "$bin/porune"
  measure timer@2 "$px2" "$py2" changed env QT_SCALE_FACTOR=2 "$bin/bare_window" --timer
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
function ratio(a, b) { return b + 0 > 0 ? sprintf("%.2fx", a / b) : "n/a (yardstick at 0)" }
END {
  printf "%-9s %10s %17s %10s\n", "", "first_ms", "idle_cpu_percent", "peak_kib"
  split("game bare careless timer game@2 timer@2", order, " ")
  for (o = 1; o <= 6; o++) {
    name = order[o]
    printf "%-9s %10s %17s %10s\n", name, median(name, "first_ms"), median(name, "idle_cpu_percent"), median(name, "peak_kib")
  }
  printf "\ngame / bare: first board %.2fx, peak memory %.2fx\n",
    median("game", "first_ms") / median("bare", "first_ms"), median("game", "peak_kib") / median("bare", "peak_kib")
  printf "idle CPU, game / timer: scale 1 %s, scale 2 %s\n",
    ratio(median("game", "idle_cpu_percent"), median("timer", "idle_cpu_percent")),
    ratio(median("game@2", "idle_cpu_percent"), median("timer@2", "idle_cpu_percent"))
  printf "peak memory at scale 2, game / timer: %s\n", ratio(median("game@2", "peak_kib"), median("timer@2", "peak_kib"))
}' "$work/results"
