#!/usr/bin/env bash
# Configures a build folder of its own with the publisher's settings (homepage, screenshot
# address, maintainer), builds only what the package holds, and checks the package it makes.
# Usage: with_settings.sh SOURCE_DIR WORK_DIR APP_ID GENERATOR CXX_COMPILER
set -euo pipefail
source=$1
work=$2
app_id=$3
homepage=https://porune.example/
screenshot=https://porune.example/screenshot.png
maintainer="Jane Packager <jane@porune.example>"

cmake -S "$source" -B "$work" -G "$4" -DCMAKE_CXX_COMPILER="$5" -DCMAKE_BUILD_TYPE=Release \
  -DPORUNE_BUILD_TESTS=OFF -DPORUNE_BUILD_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DPORUNE_HOMEPAGE="$homepage" -DPORUNE_SCREENSHOT_URL="$screenshot" \
  -DPORUNE_MAINTAINER="$maintainer" >/dev/null
cmake --build "$work" --parallel 2 --target porune porune_manual >/dev/null
env -u DEBEMAIL -u DEBFULLNAME bash "$(dirname "$0")/check_deb.sh" "$work" "$app_id" \
  "$homepage" "$screenshot" "$maintainer"
