#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test: once in a normal
# build (build/) and once built with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/).
# Set PORUNE_SKIP_SANITIZERS=1 to run only the first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"

bash "$root/scripts/build.sh" "$root/build" -DPORUNE_WERROR=ON
(cd "$root/build" && ctest --output-on-failure --timeout 600)

if [ "${PORUNE_SKIP_SANITIZERS:-0}" != 1 ]; then
  bash "$root/scripts/build.sh" "$root/build-asan" -DPORUNE_WERROR=ON \
    -DPORUNE_SANITIZE=address,undefined -DPORUNE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  (cd "$root/build-asan" && ctest --output-on-failure --timeout 900)
fi
