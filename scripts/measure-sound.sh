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
# Usage: scripts/measure-sound.sh [build-dir] [plays]   (build first: scripts/build.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
plays=${2:-300}
work=$(mktemp -d)
pulse_pid=""
poll_pid=""
busy_pids=()
cleanup() {
  for pid in "${busy_pids[@]}" $poll_pid $pulse_pid; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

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
./sound_onset onset 50 | tail -1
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
./sound_onset load "$plays"
kill "${busy_pids[@]}" 2>/dev/null || true
busy_pids=()
dry=$(grep -a -c -E '(Actual|Implicit) (underrun|drain) of' "$work/pulse.log" || true)
echo "streams ran dry $dry times in $((2 * plays)) plays: $((dry - 2 * plays)) underruns inside a sound"
