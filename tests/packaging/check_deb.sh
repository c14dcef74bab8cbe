#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its contents, its control fields and its
# metadata: dpkg-deb, lintian (no error or warning), appstreamcli and desktop-file-validate on
# what it installs, and no placeholder address anywhere in it. The homepage, screenshot address
# and maintainer the build was configured with are expected exactly where they belong, and
# nothing in their place when they are empty.
# Usage: check_deb.sh BUILD_DIR APP_ID [HOMEPAGE SCREENSHOT_URL MAINTAINER]
# Without MAINTAINER the package's maintainer comes from DEBFULLNAME and DEBEMAIL.
set -euo pipefail
build=$1
app_id=$2
homepage=${3:-}
screenshot=${4:-}
maintainer=${5:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ -z "$maintainer" ]; then
  # Nobody named at all: no package, and a message that says what to set.
  if message=$(cd "$build" && env -u DEBEMAIL -u DEBFULLNAME cpack -G DEB -B "$out/none" 2>&1); then
    fail "a package was made without a maintainer"
  fi
  grep -q 'PORUNE_MAINTAINER' <<<"$message" || fail "no word of the maintainer setting: $message"
  maintainer="$DEBFULLNAME <$DEBEMAIL>"
fi

(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/porune_*.deb)

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for f in /usr/games/porune /usr/libexec/porune/porune /usr/share/porune/ok.wav \
         /usr/share/porune/bad.wav /usr/share/applications/$app_id.desktop \
         /usr/share/metainfo/$app_id.metainfo.xml /usr/share/icons/hicolor/32x32/apps/$app_id.png \
         /usr/share/man/man6/porune.6.gz /usr/share/doc/porune/copyright \
         /usr/share/doc/porune/changelog.gz; do
  grep -qx "$f" <<<"$contents" || fail "missing from the package: $f"
done
if grep -q '^/usr/local' <<<"$contents"; then
  fail "package installs under /usr/local"
fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# From the binary (dpkg-shlibdeps) and the ones Qt and the dialogs need at run time.
for pkg in libqt6widgets6 libqt6multimedia6 libsndfile1 libc6 libstdc++6 qt6-qpa-plugins \
           fonts-ipafont-gothic; do
  grep -Eq "(^|, )${pkg//+/\\+}( |,|$)" <<<"$depends" || fail "missing dependency: $pkg"
done
# On a Wayland desktop the game runs natively (sharp at fractional scales) with Qt's plugin.
grep -Eq '(^|, )qt6-wayland( |,|$)' <<<"$(dpkg-deb -f "$deb" Recommends)" ||
  { echo "qt6-wayland is not recommended" >&2; exit 1; }
[ "$(dpkg-deb -f "$deb" Section)" = games ]
[ "$(dpkg-deb -f "$deb" Package)" = porune ]
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] || fail "Maintainer: $(dpkg-deb -f "$deb" Maintainer)"
[ "$(dpkg-deb -f "$deb" Homepage)" = "$homepage" ] || fail "Homepage: '$(dpkg-deb -f "$deb" Homepage)'"

tree=$out/tree
mkdir "$tree"
dpkg-deb -x "$deb" "$tree"
grep -qx 'Path=/usr/share/porune' "$tree/usr/share/applications/$app_id.desktop"
desktop-file-validate "$tree/usr/share/applications/$app_id.desktop"
metainfo=$tree/usr/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "metainfo: not MIT"
if [ -n "$homepage" ]; then
  grep -qF "<url type=\"homepage\">$homepage</url>" "$metainfo" || fail "metainfo: no homepage"
  grep -qx "Source: $homepage" "$tree/usr/share/doc/porune/copyright" || fail "copyright: no Source"
else
  ! grep -q '<url' "$metainfo" || fail "metainfo: a homepage without the setting"
  ! grep -q '^Source:' "$tree/usr/share/doc/porune/copyright" || fail "copyright: a Source without the setting"
fi
if [ -n "$screenshot" ]; then
  grep -qF ">$screenshot</image>" "$metainfo" || fail "metainfo: no screenshot"
else
  ! grep -q '<screenshot' "$metainfo" || fail "metainfo: a screenshot without the setting"
fi
head -1 "$tree/usr/share/doc/porune/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not in the machine-readable format"
zcat "$tree/usr/share/doc/porune/changelog.gz" | grep -qF -- " -- $maintainer  " ||
  fail "changelog does not name the maintainer"

# No placeholder address in anything shipped.
if grep -rlaE 'example\.(org|com|net)' "$tree" >/dev/null; then
  fail "a placeholder address in: $(grep -rlaE 'example\.(org|com|net)' "$tree")"
fi

lintian --fail-on error,warning "$deb" ||
  fail "lintian reports errors or warnings"
echo "package $(basename "$deb") checked"
