#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test in three builds:
#   build/       the normal build: unit, widget, player-level and packaging tests
#   build-asan/  the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#   build-fuzz/  the sound loader's fuzzer (clang, libFuzzer): its seed corpus, then ~60 s of search
# PORUNE_SKIP_SANITIZERS=1 runs only the first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"

export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== normal build"
bash "$root/scripts/build.sh" "$root/build" -DPORUNE_WERROR=ON
(cd "$root/build" && ctest --output-on-failure --timeout 600)

if [ "${PORUNE_SKIP_SANITIZERS:-0}" = 1 ]; then
  exit 0
fi

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
bash "$root/scripts/build.sh" "$root/build-asan" -DPORUNE_WERROR=ON \
  -DPORUNE_SANITIZE=address,undefined -DPORUNE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
  bash -c "cd '$root/build-asan' && ctest --output-on-failure --timeout 900"

echo "== fuzzing build"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DPORUNE_WERROR=ON \
  -DPORUNE_FUZZ=ON -DPORUNE_BUILD_TESTS=OFF -DPORUNE_BUILD_BENCH=OFF \
  -DPORUNE_SANITIZE=fuzzer-no-link,address,undefined >/dev/null
cmake --build "$root/build-fuzz" --parallel "$(nproc)" --target fuzz_sound
(cd "$root/build-fuzz" && ctest --output-on-failure --timeout 600)
