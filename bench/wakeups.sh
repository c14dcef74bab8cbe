#!/usr/bin/env bash
# Wake-ups per second of a desktop edition's threads while its board is still, beside a bare window
# of the same edition and the bare window with a 30 ms timer that does nothing (what a tick that
# never rests costs at least), on a virtual screen (Xvfb): over a period after the first
# board, and over another after a left click on the board's middle has selected a tile. A wake-up
# is a context switch of any of the process's threads (/proc/<pid>/task/*/status), and the figure
# is given for all threads and for the busiest one.
#   Linux:   <build-dir>/bin/porune beside bin/bare_window, with no sound server to reach
#   Windows: <build-dir>/bin/porune.exe beside bin/bare_window.exe, under Wine in the build's
#            prefix, with the Wine server's own wake-ups reported beside
# Usage: bench/wakeups.sh [--check] <build-dir> [seconds]   (default: 10 s a period)
# --check measures the game alone and fails when either period wakes its threads more than once a
# second: the test command's check that a still game sleeps.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=0
if [ "${1:-}" = --check ]; then check=1; shift; fi
build=$(cd "${1:?usage: bench/wakeups.sh [--check] <build-dir> [seconds]}" && pwd)
seconds=${2:-10}
bin=$build/bin
windows=0
[ -f "$bin/porune.exe" ] && windows=1

if [ "$windows" = 1 ]; then
  # A virtual screen, a Wine server that stays up, wine_run, unix_pid and server_pid; ended at
  # exit.
  source "$root/bench/wine-measure-setup.sh" "$build" 1
  game=(porune.exe)
  bare=(bare_window.exe)
else
  # A virtual screen, a work folder and no sound server; ended at exit.
  source "$root/bench/linux-measure-setup.sh" 1024x768x24
  game=(./porune)
  bare=(./bare_window)
fi
cd "$bin"

# Context switches of each thread of a process: "<tid> <count>" lines.
switches() {
  local status
  for status in /proc/"$1"/task/*/status; do
    awk -v tid="$(basename "$(dirname "$status")")" \
      '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { if (n != "") print tid, n }' \
      "$status" 2>/dev/null || true
  done
}
# Wake-ups a second of the process over `seconds`: all threads, and the busiest one.
rate() {  # pid
  local before after
  before=$(switches "$1")
  sleep "$seconds"
  after=$(switches "$1")
  awk -v s="$seconds" 'NR == FNR { was[$1] = $2; next }
    { d = $2 - was[$1]; all += d; if (d > most) most = d }
    END { printf "%.1f %.1f", all / s, most / s }' <(echo "$before") <(echo "$after")
}

# One program: started, its window found, then its wake-ups over a still period after 2 s of
# settling, and over another after a click on the window's middle and 1 s more; then ended.
# Prints "<name> still_all=... still_busiest=... selected_all=... selected_busiest=..."
# (and the Wine server's, server_still=... server_selected=...).
measure() {  # name program...
  local name=$1 pid="" wid="" still selected server="" s_still="" s_selected=""
  shift
  if [ "$windows" = 1 ]; then
    wine_run "$@" >/dev/null 2>&1 &
    for _ in $(seq 600); do
      pid=$(unix_pid "$1")
      [ -n "$pid" ] && break
      sleep 0.1
    done
    server=$(server_pid)
  else
    "$@" >/dev/null 2>&1 &
    pid=$!
  fi
  [ -n "$pid" ] || { echo "FAIL: $name never started" >&2; exit 1; }
  for _ in $(seq 600); do
    wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "FAIL: no window of $name" >&2; exit 1; }
  sleep 2
  [ -n "$server" ] && s_still=$(switches "$server" | awk '{ n += $2 } END { print n }')
  still=$(rate "$pid")
  [ -n "$server" ] && s_still=$(switches "$server" | awk -v was="$s_still" -v s="$seconds" \
    '{ n += $2 } END { printf "%.1f", (n - was) / s }')
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
  sleep 1
  [ -n "$server" ] && s_selected=$(switches "$server" | awk '{ n += $2 } END { print n }')
  selected=$(rate "$pid")
  [ -n "$server" ] && s_selected=$(switches "$server" | awk -v was="$s_selected" -v s="$seconds" \
    '{ n += $2 } END { printf "%.1f", (n - was) / s }')
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 100); do [ -d "/proc/$pid" ] || break; sleep 0.05; done
  set -- $still $selected
  echo "$name still_all=$1 still_busiest=$2 selected_all=$3 selected_busiest=$4${server:+ server_still=$s_still server_selected=$s_selected}"
}

if [ "$check" = 1 ]; then
  line=$(measure game "${game[@]}")
  echo "$line"
  echo "$line" | awk '{
    for (i = 2; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
    if (v["still_all"] > 1 || v["selected_all"] > 1) {
      print "FAIL: a still board woke the game more than once a second"; exit 1
    }
  }'
  exit
fi
measure game "${game[@]}"
measure bare "${bare[@]}"
measure timer "${bare[@]}" --timer
