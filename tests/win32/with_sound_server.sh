#!/usr/bin/env bash
# Runs a command with a sound server of its own whose only output is a null sink, so that Wine's
# sound driver finds an output device on a machine without sound hardware. The sink's monitor is
# recorded for the whole run (16-bit mono at 44100 Hz) into a file that PORUNE_SINK_RECORDING names
# as Wine sees it, so that a test can listen for what was played; the recording also keeps the
# sink at a short latency, the way a sound card runs.
# Usage: with_sound_server.sh <command> [arguments...]
set -euo pipefail
work=$(mktemp -d)
pulse_pid=""
record_pid=""
cleanup() {
  if [ -n "$record_pid" ]; then kill "$record_pid" 2>/dev/null || true; fi
  if [ -n "$pulse_pid" ]; then
    kill "$pulse_pid" 2>/dev/null || true
    wait "$pulse_pid" 2>/dev/null || true
  fi
  rm -rf "$work" 2>/dev/null || true
}
trap cleanup EXIT
XDG_RUNTIME_DIR=$work HOME=$work pulseaudio -n --daemonize=no --exit-idle-time=-1 \
  --disable-shm=yes --load="module-null-sink sink_name=porune_win32_test" \
  --load="module-native-protocol-unix socket=$work/native auth-anonymous=1" >"$work/log" 2>&1 &
pulse_pid=$!
export PULSE_SERVER="unix:$work/native"
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
parec --device=porune_win32_test.monitor --raw --format=s16le --channels=1 --rate=44100 \
  --latency-msec=10 >"$work/monitor.raw" 2>/dev/null &
record_pid=$!
# The sink, idle until now, mixed up to two seconds ahead before the recording asked for less: let
# that pass, or a sound played at once would wait behind it, and Wine, whose clock says the sound
# is over, would stop it before it is heard.
for _ in $(seq 100); do
  latency=$(pactl list sinks 2>/dev/null | sed -n 's/^\s*Latency: \([0-9]*\) usec.*/\1/p' | head -1)
  [ -n "$latency" ] && [ "$latency" -le 50000 ] && break
  sleep 0.05
done
# Wine's drive Z: is the root of the Unix file system.
export PORUNE_SINK_RECORDING="Z:${work//\//\\}\\monitor.raw"
status=0
"$@" || status=$?
exit $status
