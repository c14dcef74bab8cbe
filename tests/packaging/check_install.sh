#!/usr/bin/env bash
# Installs the build into a staging folder (DESTDIR, prefix /usr), checks the file list exactly,
# validates the desktop entry and the metainfo, and plays the installed game, started through
# the desktop entry's command from an unrelated folder. Screenshots go to SHOTS_DIR.
# Usage: check_install.sh BUILD_DIR APP_ID SHOTS_DIR
set -euo pipefail
build=$1
app_id=$2
shots=$3
here=$(cd "$(dirname "$0")" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null

actual=$(cd "$stage" && find . -type f -o -type l | sed 's|^\./|/|' | sort)
expected=$(sort <<LIST
/usr/games/porune
/usr/libexec/porune/porune
/usr/share/applications/$app_id.desktop
/usr/share/doc/porune/changelog.gz
/usr/share/doc/porune/copyright
/usr/share/icons/hicolor/128x128/apps/$app_id.png
/usr/share/icons/hicolor/256x256/apps/$app_id.png
/usr/share/icons/hicolor/32x32/apps/$app_id.png
/usr/share/icons/hicolor/48x48/apps/$app_id.png
/usr/share/icons/hicolor/64x64/apps/$app_id.png
/usr/share/man/man6/porune.6.gz
/usr/share/metainfo/$app_id.metainfo.xml
/usr/share/porune/bad.wav
/usr/share/porune/ok.wav
LIST
)
if [ "$actual" != "$expected" ]; then
  echo "installed files differ from the expected list:" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi

desktop-file-validate "$stage/usr/share/applications/$app_id.desktop"
grep -qx 'Path=/usr/share/porune' "$stage/usr/share/applications/$app_id.desktop"
grep -qx 'Exec=porune' "$stage/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net --pedantic "$stage/usr/share/metainfo/$app_id.metainfo.xml"

for size in 32 48 64 128 256; do
  icon=$stage/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  dims=$(identify -format '%wx%h' "$icon")
  [ "$dims" = "${size}x${size}" ] || { echo "$icon is $dims" >&2; exit 1; }
done

[ -x "$stage/usr/games/porune" ] && [ -x "$stage/usr/libexec/porune/porune" ]

# The desktop entry's command, from a folder that has nothing to do with the game.
exec_cmd=$(sed -n 's/^Exec=//p' "$stage/usr/share/applications/$app_id.desktop")
elsewhere=$(mktemp -d)
bash "$here/../player/play_through.sh" --shots "$shots" --dir "$elsewhere" --no-failures \
  --reader "$build/bin/porune_board_reader" -- "$stage/usr/games/$exec_cmd"
rmdir "$elsewhere"
echo "staged install: $(echo "$actual" | wc -l) files as expected, both validators pass"
