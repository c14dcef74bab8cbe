#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its contents and dependencies with dpkg-deb.
# Usage: check_deb.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
app_id=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/porune_*.deb)

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for f in /usr/bin/porune /usr/libexec/porune/porune /usr/share/porune/ok.wav \
         /usr/share/porune/bad.wav /usr/share/applications/$app_id.desktop \
         /usr/share/metainfo/$app_id.metainfo.xml /usr/share/icons/hicolor/32x32/apps/$app_id.png \
         /usr/share/man/man6/porune.6; do
  grep -qx "$f" <<<"$contents" || { echo "missing from the package: $f" >&2; exit 1; }
done
if grep -q '^/usr/local' <<<"$contents"; then
  echo "package installs under /usr/local" >&2
  exit 1
fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# From the binary (dpkg-shlibdeps) and the ones Qt and the dialogs need at run time.
for pkg in libqt6widgets6 libqt6multimedia6 libsndfile1 libc6 libstdc++6 qt6-qpa-plugins \
           fonts-ipafont-gothic; do
  grep -Eq "(^|, )${pkg//+/\\+}( |,|$)" <<<"$depends" || { echo "missing dependency: $pkg" >&2; exit 1; }
done
# On a Wayland desktop the game runs natively (sharp at fractional scales) with Qt's plugin.
grep -Eq '(^|, )qt6-wayland( |,|$)' <<<"$(dpkg-deb -f "$deb" Recommends)" ||
  { echo "qt6-wayland is not recommended" >&2; exit 1; }
[ "$(dpkg-deb -f "$deb" Section)" = games ]
[ "$(dpkg-deb -f "$deb" Package)" = porune ]
grep -qx 'Path=/usr/share/porune' <(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "./usr/share/applications/$app_id.desktop")
echo "package $(basename "$deb") checked"
