#!/usr/bin/env bash
# Builds every download of the checked-out commit into a dist folder (default: dist/):
#   porune-<version>-win64.exe   the Windows installer (NSIS)
#   porune-<version>-win64.zip   the Windows edition to unpack anywhere
#   porune_<version>_amd64.deb   the Debian package
#   porune-<version>-web.tar.gz  the web site, to unpack on any static host
#   SHA256SUMS                   the checksums of all four, as `sha256sum -c` reads them
# The same commit gives the same bytes wherever, whenever and by whomever it is built: every time
# written into a download is SOURCE_DATE_EPOCH (the last commit's time unless set), and the time
# zone, locale and umask are fixed here. Each edition builds in a folder of its own below the
# work folder (default: build-release/), without tests or benchmarks (the release-* presets).
# The Debian package names its maintainer: set PORUNE_MAINTAINER="Name <address>" (or DEBFULLNAME
# and DEBEMAIL); to rebuild a published package, give the one its control file names.
# Usage: scripts/release.sh [work-dir] [dist-dir]
# PORUNE_JOBS=n builds with n jobs (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(realpath -m "${1:-$root/build-release}")
dist=$(realpath -m "${2:-$root/dist}")

bash "$root/scripts/install-deps.sh" --release

maintainer=${PORUNE_MAINTAINER:-}
if [ -z "$maintainer" ] && [ -n "${DEBEMAIL:-}" ]; then
  maintainer="${DEBFULLNAME:-} <$DEBEMAIL>"
fi
if [ -z "$maintainer" ]; then
  echo "The Debian package needs a maintainer: set PORUNE_MAINTAINER=\"Name <address>\"" \
       "(or DEBFULLNAME and DEBEMAIL)." >&2
  exit 2
fi

# What the downloads must not depend on, pinned for every tool below.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct || true)}
if ! [[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]]; then
  echo "No release time: not a git checkout? Set SOURCE_DATE_EPOCH (seconds since 1970)." >&2
  exit 2
fi
export TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE=
unset LC_CTYPE LC_COLLATE LC_TIME LC_NUMERIC LC_MESSAGES
umask 022
version=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' "$root/CMakeLists.txt" | head -1)

echo "== release $version of $(git -C "$root" rev-parse --short HEAD), time $SOURCE_DATE_EPOCH"
if [ -n "$(GIT_OPTIONAL_LOCKS=0 git -C "$root" status --porcelain --untracked-files=no)" ]; then
  echo "warning: the checkout has uncommitted changes; these downloads are not that commit's" >&2
fi
# Every edition is built afresh: a step that a build would skip as done may hold another commit's
# time. Only folders that are build folders are removed, and only our own files from dist.
for edition in linux windows web; do
  if [ -e "$work/$edition" ] && [ ! -f "$work/$edition/CMakeCache.txt" ]; then
    echo "$work/$edition is in the way: not a build folder" >&2
    exit 2
  fi
  rm -rf "${work:?}/$edition"
done
mkdir -p "$work" "$dist"
rm -f "$dist"/porune[-_]*.* "$dist/SHA256SUMS"

echo "== Linux edition: the Debian package"
PORUNE_PRESET=release-linux bash "$root/scripts/build.sh" "$work/linux" \
  -DPORUNE_MAINTAINER="$maintainer"
(cd "$work/linux" && cpack -G DEB -B "$work/linux/package" >/dev/null)
cp "$work/linux/package/porune_${version}_amd64.deb" "$dist/"

echo "== Windows edition: the installer and the ZIP"
PORUNE_PRESET=release-windows bash "$root/scripts/build-windows.sh" "$work/windows"
(cd "$work/windows" && cpack -B "$work/windows/package" >/dev/null)
cp "$work/windows/package/porune-${version}-win64.exe" "$work/windows/package/porune-${version}-win64.zip" \
  "$dist/"

echo "== web edition: the site"
PORUNE_PRESET=release-web bash "$root/scripts/build-web.sh" "$work/web"
# One folder, porune-<version>-web/, with the site's files sorted, owned by nobody in particular,
# readable by all and stamped with the release's time.
site_name=porune-${version}-web
tar --create --directory "$work/web" --transform "s,^site,$site_name," \
  --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
  --mode='u=rwX,go=rX' --format=gnu site | gzip -9n >"$dist/$site_name.tar.gz"

(cd "$dist" && sha256sum -- *.deb *.exe *.zip *.tar.gz | LC_ALL=C sort -k2 >SHA256SUMS)

echo "== the downloads"
for f in "$dist"/*; do
  echo "$f"
done
