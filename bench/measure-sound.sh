#!/usr/bin/env bash
# Measures the game's sound output against a sound server of its own whose only output is a null
# sink:
#  1. click to sound: the game's player plays ok.wav 50 times while the sink's monitor is recorded;
#     the delay from each play call to the sound's onset at the sink, median and worst (the
#     device's own latency, the sink latency below, comes on top);
#  2. the stream's buffer latency as the server reports it (pactl), polled during those plays;
#  3. both sounds played [plays] times each (default 300) while two busy loops keep both cores
#     loaded; the server's log counts every time a stream ran dry, and each play ends with exactly
#     one, so any more are underruns in the middle of a sound (heard as crackle).
# A Windows build folder (scripts/build-windows.sh) is measured the same way under Wine, through
# the Windows edition's own MCI player: Wine's sound driver plays into the same server. There the
# recording is a file that parec writes and the measuring program reads as it grows, timing the
# blocks on the clock of its play calls; and every play has a stream of its own, so underruns are
# counted per play.
# Usage: bench/measure-sound.sh [build-dir] [plays]   (build first: scripts/build.sh or
#        scripts/build-windows.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
plays=${2:-300}
work=$(mktemp -d)
pulse_pid=""
poll_pid=""
record_pid=""
busy_pids=()
windows=""
[ -f "$build/bin/sound_onset.exe" ] && windows=1
prefix=$build/wineprefix
cleanup() {
  for pid in "${busy_pids[@]}" $poll_pid $record_pid; do kill "$pid" 2>/dev/null || true; done
  if [ -n "$windows" ]; then WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; fi
  if [ -n "$pulse_pid" ]; then kill "$pulse_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The program that plays: the Linux one, or the Windows one under Wine in the build's own prefix
# (made now, before anything is measured).
if [ -n "$windows" ]; then
  bash "$root/scripts/wine-prefix.sh" "$prefix"
  sound_onset() { bash "$root/scripts/wine-run.sh" "$prefix" sound_onset.exe "$@"; }
else
  sound_onset() { ./sound_onset "$@"; }
fi

export XDG_RUNTIME_DIR="$work" HOME="$work" PULSE_SERVER="unix:$work/pa-native"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --log-level=debug \
  --log-target="file:$work/pulse.log" \
  --load="module-null-sink sink_name=porune_measure" \
  --load="module-native-protocol-unix socket=$work/pa-native auth-anonymous=1" &
pulse_pid=$!
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
pactl info >/dev/null 2>&1 || { echo "the sound server did not start" >&2; exit 1; }

cd "$build/bin"
echo "== click to sound (50 plays of ok.wav)"
(while :; do pactl list sink-inputs 2>/dev/null | grep -E 'Buffer Latency|Sink Latency' || true; sleep 0.01; done) >"$work/latency" &
poll_pid=$!
if [ -n "$windows" ]; then
  parec --device=porune_measure.monitor --raw --format=s16le --channels=1 --rate=44100 \
    --latency-msec=5 >"$work/monitor.raw" 2>/dev/null &
  record_pid=$!
  sound_onset onset "$(WINEPREFIX=$prefix winepath -w "$work/monitor.raw" 2>/dev/null)" 50 | tail -3
  kill "$record_pid" 2>/dev/null || true
  record_pid=""
else
  sound_onset onset 50 | tail -3
fi
kill "$poll_pid" 2>/dev/null || true
poll_pid=""
awk '/Buffer Latency/ { if ($3 > b) b = $3 } /Sink Latency/ { if ($3 > s) s = $3 }
  END { printf "buffer latency of the game'"'"'s streams: at most %d us (sink latency at most %d us)\n", b, s }' \
  "$work/latency"

echo "== both sounds, $plays plays each, both cores loaded"
: >"$work/pulse.log"
for _ in 1 2; do
  (while :; do :; done) &
  busy_pids+=($!)
done
sound_onset load "$plays"
kill "${busy_pids[@]}" 2>/dev/null || true
busy_pids=()
if [ -z "$windows" ]; then
  dry=$(grep -a -c -E '(Actual|Implicit) (underrun|drain) of' "$work/pulse.log" || true)
  echo "streams ran dry $dry times in $((2 * plays)) plays: $((dry - 2 * plays)) underruns inside a sound"
else
  # Each play has a stream of its own, which runs dry once at the end of its sound (or is stopped
  # just before); any more are underruns inside the sound.
  grep -a -o -E "(Actual|Implicit) (underrun|drain) of '[^']*'" "$work/pulse.log" |
    sort | uniq -c >"$work/dry" || true
  inside=$(awk '$1 > 1 { n++ } END { print n + 0 }' "$work/dry")
  extra=$(awk '$1 > 1 { n += $1 - 1 } END { print n + 0 }' "$work/dry")
  echo "plays with an underrun inside the sound: $inside of $((2 * plays)) ($extra underruns in all)"
fi
