#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test in these builds:
#   build/       the normal build: unit, widget, player-level and packaging tests
#   build-asan/  the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#   build-fuzz/  the fuzzers of the sound loader and of the saved game's reader (clang, libFuzzer):
#                each its seed corpus, then ~60 s of search
#   build-win/   the Windows edition cross-built with MinGW-w64: the rules' tests and its own
#                widget tests, run under Wine on a virtual screen
#   build-web/   the web edition built with Emscripten: its site played in Chromium, Firefox and
#                WebKitGTK
#   build-release-check/  every download built twice (scripts/release.sh), at other times, zones,
#                locales, umasks and folders, which must give the same SHA256SUMS
# and then, once more, the widget, player-level and browser tests of all three editions while
# stress-ng oversubscribes the machine, so that a test racing a busy machine fails here.
# PORUNE_SKIP_SANITIZERS=1 leaves out the second and third, PORUNE_SKIP_WINDOWS=1 the fourth,
# PORUNE_SKIP_WEB=1 the fifth (each also its part of the last), PORUNE_SKIP_RELEASE=1 the sixth,
# PORUNE_SKIP_LOAD=1 the last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"

export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== normal build"
bash "$root/scripts/build.sh" "$root/build" -DPORUNE_WERROR=ON
(cd "$root/build" && ctest --output-on-failure --timeout 600)

if [ "${PORUNE_SKIP_SANITIZERS:-0}" != 1 ]; then
  echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
  PORUNE_PRESET=asan bash "$root/scripts/build.sh" "$root/build-asan" -DPORUNE_WERROR=ON
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
    bash -c "cd '$root/build-asan' && ctest --output-on-failure --timeout 900"

  echo "== fuzzing build"
  PORUNE_PRESET=fuzz PORUNE_TARGET="fuzz_sound fuzz_saved_game make_saved_games" \
    bash "$root/scripts/build.sh" "$root/build-fuzz" -DPORUNE_WERROR=ON
  (cd "$root/build-fuzz" && ctest --output-on-failure --timeout 600)
fi

if [ "${PORUNE_SKIP_WINDOWS:-0}" != 1 ]; then
  echo "== Windows cross-build, its tests under Wine"
  bash "$root/scripts/build-windows.sh" "$root/build-win" -DPORUNE_WERROR=ON
  xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash -c "
    cd '$root/build-win' && status=0
    ctest --output-on-failure --timeout 300 || status=\$?
    WINEPREFIX='$root/build-win/wineprefix' wineserver -k 2>/dev/null || true
    exit \$status"
fi

if [ "${PORUNE_SKIP_WEB:-0}" != 1 ]; then
  echo "== web edition, played in Chromium, Firefox and WebKitGTK"
  # The browser drivers at the versions the lock file pins; they bring no browser of their own.
  (cd "$root/tools/browser" && npm ci --no-audit --no-fund --loglevel=error)
  bash "$root/scripts/build-web.sh" "$root/build-web" -DPORUNE_WERROR=ON
  (cd "$root/build-web" && ctest --output-on-failure --timeout 900)
fi

if [ "${PORUNE_SKIP_RELEASE:-0}" != 1 ]; then
  echo "== the release, built twice, bit for bit the same"
  bash "$root/scripts/check-release.sh" "$root/build-release-check"
fi

if [ "${PORUNE_SKIP_LOAD:-0}" != 1 ]; then
  echo "== widget, player-level and browser tests on an oversubscribed machine"
  # Tests join this stage by a ctest label: "widget" and "player" in the desktop builds,
  # "browser" in the web build.
  labels='^(widget|player|browser)$'
  # More workers than cores, disk and memory traffic beside them: a window system, a sound server
  # and Wine then answer late, as on a contributor's busy machine. The load ends by itself after
  # load_seconds, and the trap ends it at once whatever way this stage ends.
  load_seconds=${PORUNE_LOAD_SECONDS:-720}
  stress-ng --cpu 4 --io 2 --vm 2 --vm-bytes 1G --timeout "${load_seconds}s" --quiet &
  stress_pid=$!
  stop_load() {
    kill "$stress_pid" 2>/dev/null || true
    wait "$stress_pid" 2>/dev/null || true
  }
  trap stop_load EXIT
  status=0
  (cd "$root/build" && ctest -L "$labels" --output-on-failure --timeout 300) || status=1
  if [ "${PORUNE_SKIP_WINDOWS:-0}" != 1 ]; then
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash -c "
      cd '$root/build-win' && status=0
      ctest -L '$labels' --output-on-failure --timeout 300 || status=\$?
      WINEPREFIX='$root/build-win/wineprefix' wineserver -k 2>/dev/null || true
      exit \$status" || status=1
  fi
  if [ "${PORUNE_SKIP_WEB:-0}" != 1 ]; then
    (cd "$root/build-web" && ctest -L "$labels" --output-on-failure --timeout 900) || status=1
  fi
  stop_load
  trap - EXIT
  [ "$status" = 0 ] || exit 1
fi
