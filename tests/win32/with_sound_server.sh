#!/usr/bin/env bash
# Runs a command with a sound server of its own whose only output is a null sink, so that Wine's
# sound driver finds an output device on a machine without sound hardware.
# Usage: with_sound_server.sh <command> [arguments...]
set -euo pipefail
work=$(mktemp -d)
pulse_pid=""
cleanup() {
  [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
XDG_RUNTIME_DIR=$work HOME=$work pulseaudio -n --daemonize=no --exit-idle-time=-1 \
  --disable-shm=yes --load="module-null-sink sink_name=porune_win32_test" \
  --load="module-native-protocol-unix socket=$work/native auth-anonymous=1" >"$work/log" 2>&1 &
pulse_pid=$!
export PULSE_SERVER="unix:$work/native"
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
status=0
"$@" || status=$?
exit $status
