#!/usr/bin/env bash
# A timeline of the Windows edition's start-up under Wine: from the moment Wine maps porune.exe,
# when each library loads, when each step of start-up ends (the marks of a measuring build), and
# when the first board shows on the screen (first_frame's probe pixel); beside it the same for
# the bare window (its libraries and its first pixel). Each run starts both in turn in a warm
# prefix, as measure-window-windows.sh does; the medians over the runs come last.
# With a third argument, another marked porune.exe (an earlier build, say) is traced in the same
# runs, in turn with the others, as "other".
# Usage: bench/startup-timeline-windows.sh [marked-build-dir] [runs] [other-porune.exe]
# The build folder is configured with -DPORUNE_STARTUP_MARKS=ON and has porune, bare_window and
# first_frame:
#   scripts/build-windows.sh build-win-marks -DPORUNE_STARTUP_MARKS=ON
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/wine-measure-setup.sh" "${1:-$root/build-win-marks}" "${2:-5}" "${3:-}"

# One program's timeline, as lines "<program> <run> <ms> <event>".
trace_one() {
  local name=$1 colour=$2 exe=$3 pid
  WINEDEBUG=+timestamp,+pid,+debugstr,+loaddll wine_run first_frame.exe 332 407 "$colour" "$exe" \
    >"$work/first" 2>"$work/trace" || true
  # Times in ms after Wine mapped the program, for its own process only.
  awk -v name="$name" -v run="$run" -v exe="$(basename "$exe" | tr 'A-Z' 'a-z')" -v first="$(tr -d '\r' <"$work/first" | sed -n 's/^first_ms=//p')" '
    !pid && index($0, "Loaded L\"") && index(tolower($0), "\\" exe "\"") {
      split($1, f, ":"); start = f[1]; pid = f[2]; main = f[3]
    }
    pid {
      split($1, f, ":")
      if (f[2] != pid) next
      t = int((f[1] - start) * 1000 + 0.5)
      thread = f[3] == main ? "" : " [other thread]"
      if ($0 ~ /loaddll:build_module Loaded/) {
        dll = $0; sub(/.*\\\\/, "", dll); sub(/".*/, "", dll); print name, run, t, "loaded " tolower(dll) thread
      } else if ($0 ~ /porune-startup: /) {
        mark = $0; sub(/.*porune-startup: /, "", mark); sub(/\\n".*/, "", mark); print name, run, t, mark thread
      }
    }
    END { if (first != "") print name, run, "-", "first pixel on screen " first " ms after first_frame started the program" }
  ' "$work/trace" | tee -a "$work/timeline"
  pid=$(unix_pid "$(basename "$exe")")
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do [ -d "/proc/$pid" ] || break; sleep 0.05; done
  fi
  sleep 1
  echo
}

# The probe pixel lies on the board's last pixel row, green once the first tick has drawn; the
# bare window's first pixel is any change there.
cd "$bin"
for run in $(seq "$runs"); do
  trace_one game 0,80,0 porune.exe
  if [ -n "$other" ]; then trace_one other 0,80,0 "$other"; fi
  trace_one bare changed bare_window.exe
done

for name in game ${other:+other} bare; do
echo "$name: medians over $runs runs (ms after Wine mapped the program; each event's first time):"
awk -v name="$name" '$1 == name && $3 != "-" {
  event = $4; for (i = 5; i <= NF; i++) event = event " " $i
  if ((event, $2) in seen) next
  seen[event, $2] = 1
  if (!(event in count)) order[++events] = event
  values[event, ++count[event]] = $3
}
END {
  for (e = 1; e <= events; e++) {
    event = order[e]; n = count[event]
    for (i = 1; i <= n; i++) a[i] = values[event, i]
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    m[e] = a[int((n + 1) / 2)]
  }
  for (e = 1; e <= events; e++) idx[e] = e
  for (i = 1; i <= events; i++) for (j = i + 1; j <= events; j++)
    if (m[idx[j]] < m[idx[i]]) { t = idx[i]; idx[i] = idx[j]; idx[j] = t }
  for (i = 1; i <= events; i++) printf "%6d  %s\n", m[idx[i]], order[idx[i]]
}' "$work/timeline"
awk -v name="$name" '$1 == name && $3 == "-" { print $2 ": " substr($0, index($0, "first pixel")) }' "$work/timeline"
echo
done
