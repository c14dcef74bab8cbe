#!/usr/bin/env bash
# Configures and builds the project from one of the presets in CMakePresets.json, the one place
# that says how each build is configured (`cmake --list-presets` lists them). Every script builds
# through this one; scripts/build-windows.sh and scripts/build-web.sh pick their presets.
# Usage: scripts/build.sh [build-dir] [extra cmake arguments...]   (default: the preset's folder)
# PORUNE_PRESET=name picks the preset (default: linux, the Linux edition with its tests and
# benchmarks, in build/). PORUNE_TARGET="name..." builds only those targets (and what they need)
# instead of everything. PORUNE_JOBS=n (or CMAKE_BUILD_PARALLEL_LEVEL=n) builds with n jobs
# (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${PORUNE_PRESET:-linux}
build=""
if [ $# -gt 0 ] && [[ $1 != -* ]]; then
  build=$1
  shift
fi
configure=(--preset "$preset")
to=(--preset "$preset")
if [ -n "$build" ]; then
  configure+=(-B "$build")
  to=("$build")
  # A folder configured with Makefiles before the presets named Ninja keeps its generator.
  [ -f "$build/Makefile" ] && configure+=(-G "Unix Makefiles")
fi
target=()
if [ -n "${PORUNE_TARGET:-}" ]; then
  read -ra names <<<"$PORUNE_TARGET"
  target=(--target "${names[@]}")
fi
cmake -S "$root" "${configure[@]}" "$@" >/dev/null
cmake --build "${to[@]}" --parallel "${PORUNE_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}" \
  "${target[@]}"
