#!/usr/bin/env bash
# The Windows edition's first sound of a run into a sink that a recording has only just woken,
# as a sink is when the first program of a session starts to play into it: each run has a sound
# server of its own, starts recording its null sink's monitor, and at once runs
# `sound_onset first` (both sounds opened as the game opens them, one played <ms> later), which
# prints how much of the sound was heard against how much the file holds. Under Wine.
# Usage: bench/win32/first_sound_woken_sink.sh <windows-build-dir> [ms...]   (default 0 500 1000
#        2000 3000; the build's bin/sound_onset.exe and its prefix, made by scripts/wine-prefix.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
shift
delays=("$@")
[ ${#delays[@]} -gt 0 ] || delays=(0 500 1000 2000 3000)
prefix=$build/wineprefix
bash "$root/scripts/wine-prefix.sh" "$prefix"
for sound in bad.wav ok.wav; do
  for ms in "${delays[@]}"; do
    work=$(mktemp -d)
    export XDG_RUNTIME_DIR=$work HOME=$work PULSE_SERVER=unix:$work/native
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
      --load="module-null-sink sink_name=woken" \
      --load="module-native-protocol-unix socket=$work/native auth-anonymous=1" >/dev/null 2>&1 &
    pulse=$!
    for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
    parec --device=woken.monitor --raw --format=s16le --channels=1 --rate=44100 \
      --latency-msec=5 >"$work/monitor.raw" 2>/dev/null &
    record=$!
    recording=$(WINEPREFIX=$prefix winepath -w "$work/monitor.raw" 2>/dev/null)
    (cd "$build/bin" && bash "$root/scripts/wine-run.sh" "$prefix" sound_onset.exe first \
      "$recording" "$ms" "$sound")
    kill "$record" "$pulse" 2>/dev/null || true
    wait "$pulse" 2>/dev/null || true
    rm -rf "$work"
  done
done
