#!/usr/bin/env bash
# Measures the Windows edition under Wine, side by side in one run on one virtual screen:
#  - the size of porune.exe (the sounds are separate files);
#  - time from start to the first drawn board, against a bare Win32 window of the same size (to its
#    first drawn pixel), whose figure plus the 30 ms that the first tick waits is the yardstick;
#  - CPU use over 10 s while nothing moves, against a bare window whose 30 ms timer does nothing;
#  - peak working set;
#  - one tick's drawing against the memory-traffic floor of the same work, at 96 dpi (the 1x
#    art) and at 192 dpi (the 2x art).
# With a third argument, another porune.exe (an earlier build, say) is measured in the same runs,
# in turn with the others, as "other".
# Usage: bench/measure-window-windows.sh [build-dir] [runs] [other-porune.exe]
# (build first: scripts/build-windows.sh)
# PORUNE_IDLE_SECONDS sets the idle period (default 10).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/wine-measure-setup.sh" "${1:-$root/build-win}" "${2:-3}" "${3:-}"

echo "porune.exe: $(stat -c %s "$bin/porune.exe") bytes"
echo

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
hz=$(getconf CLK_TCK)
idle=${PORUNE_IDLE_SECONDS:-10}
# One program: its first drawn pixel, then its CPU (and the Wine server's) over an idle period
# after 2 s of settling, and its peak resident memory; then it is ended.
measure() {
  local name=$1 colour=$2 exe=$3
  shift 3
  local first pid server c0 c1 s0 s1 peak
  # Into a file: the program left running keeps a pipe open for as long as it runs.
  wine_run first_frame.exe 332 407 "$colour" "$exe" "$@" >"$work/first" 2>/dev/null || true
  first=$(tr -d '\r' <"$work/first")
  pid=$(unix_pid "$(basename "$exe")")
  server=$(server_pid)
  sleep 2
  c0=$(cpu_ticks "$pid"); s0=$(cpu_ticks "$server")
  sleep "$idle"
  c1=$(cpu_ticks "$pid"); s1=$(cpu_ticks "$server")
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
  # Ended, and gone from the screen, before the next program starts.
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do [ -d "/proc/$pid" ] || break; sleep 0.05; done
  fi
  sleep 1
  echo "$name $first idle_cpu_percent=$(awk -v a="$c0" -v b="$c1" -v hz="$hz" -v t="$idle" 'BEGIN { printf "%.2f", 100 * (b - a) / hz / t }') server_cpu_percent=$(awk -v a="$s0" -v b="$s1" -v hz="$hz" -v t="$idle" 'BEGIN { printf "%.2f", 100 * (b - a) / hz / t }') peak_kib=$peak" |
    tee -a "$work/results"
}

# The probe pixel lies on the board's last pixel row (client 332, 407), which shows the board
# green once the first tick has drawn.
cd "$bin"
for run in $(seq "$runs"); do
  measure game 0,80,0 porune.exe
  if [ -n "$other" ]; then measure other 0,80,0 "$other"; fi
  measure bare changed bare_window.exe
  measure timer changed bare_window.exe --timer
done

echo
echo "medians over $runs runs:"
awk '{
  name = $1
  for (i = 2; i <= NF; i++) { split($i, kv, "="); values[name, kv[1], ++count[name, kv[1]]] = kv[2] }
}
function median(name, key,   n, i, j, t, a) {
  n = count[name, key]
  for (i = 1; i <= n; i++) a[i] = values[name, key, i]
  for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
  return a[int((n + 1) / 2)]
}
END {
  printf "%-9s %10s %17s %19s %10s\n", "", "first_ms", "idle_cpu_percent", "server_cpu_percent", "peak_kib"
  split("game other bare timer", order, " ")
  for (o = 1; o <= 4; o++) {
    name = order[o]
    if (!count[name, "first_ms"]) continue
    printf "%-9s %10s %17s %19s %10s\n", name, median(name, "first_ms"), median(name, "idle_cpu_percent"), median(name, "server_cpu_percent"), median(name, "peak_kib")
  }
  printf "\nfirst board: game / (bare + 30 ms) = %.2f\n", median("game", "first_ms") / (median("bare", "first_ms") + 30)
  if (count["other", "first_ms"])
    printf "first board: other / (bare + 30 ms) = %.2f\n", median("other", "first_ms") / (median("bare", "first_ms") + 30)
  if (median("timer", "idle_cpu_percent") > 0)
    printf "idle CPU: game / bare with timer = %.2f\n", median("game", "idle_cpu_percent") / median("timer", "idle_cpu_percent")
}' "$work/results"

echo
echo "one tick's drawing:"
wine_run bench_tick.exe 5 2>/dev/null | tr -d '\r'
