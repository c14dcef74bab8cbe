#!/usr/bin/env bash
# Writes the seed corpus of the sound-loader fuzzer: small valid sounds in many encodings, and
# broken ones (truncated, lying about their size or channel count, empty, not a sound at all).
# The files are committed; rerun only to change the seeds.
set -euo pipefail
out=${1:-$(dirname "$0")/corpus}
mkdir -p "$out"
cd "$out"
tone() { sox -q -n "$@" synth 0.02 sine 440 fade 0.002 0.02 0.002; }
tone -r 8000 -c 1 -b 8 -e unsigned-integer u8-mono-8k.wav
tone -r 22050 -c 1 -b 16 s16-mono-22k.wav
tone -r 44100 -c 2 -b 16 s16-stereo-44k.wav
tone -r 48000 -c 2 -b 24 s24-stereo-48k.wav
tone -r 96000 -c 1 -b 32 s32-mono-96k.wav
tone -r 32000 -c 6 -b 16 s16-6ch-32k.wav
tone -r 44100 -c 1 -e floating-point -b 32 f32-mono.wav
tone -r 44100 -c 2 -e floating-point -b 64 f64-stereo.wav
tone -r 8000 -c 1 -e u-law ulaw.wav
tone -r 8000 -c 1 -e a-law alaw.wav
tone -r 22050 -c 1 -e ima-adpcm ima-adpcm.wav
tone -r 22050 -c 2 -e ms-adpcm ms-adpcm.wav
tone -r 22050 -c 1 -b 16 mono.aiff
tone -r 22050 -c 1 -b 16 mono.au
tone -r 22050 -c 1 -b 16 mono.flac
tone -r 44100 -c 1 mono.ogg 2>/dev/null || true
# Broken ones, made from a valid file.
src=s16-mono-22k.wav
head -c 20 "$src" > truncated-header.wav
head -c 100 "$src" > truncated-data.wav
: > empty.wav
printf 'this is not a sound at all\n' > text.wav
# A data chunk that claims 2 GiB, a format chunk with 0 and with 1000 channels, a rate of 1 Hz.
python3 - "$src" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
def patched(name, offset, fmt, value):
    d = bytearray(data); struct.pack_into(fmt, d, offset, value); open(name, 'wb').write(d)
# Canonical 44-byte header: channels at 22, rate at 24, data size at 40.
patched('huge-data-size.wav', 40, '<I', 0x7FFFFFF0)
patched('zero-channels.wav', 22, '<H', 0)
patched('many-channels.wav', 22, '<H', 1000)
patched('rate-1hz.wav', 24, '<I', 1)
PY
ls -l
