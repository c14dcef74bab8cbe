#!/usr/bin/env bash
# Builds the release twice from this checkout, in two folders, and fails when the two SHA256SUMS
# differ, with diffoscope's account of each file that differs. The second build runs a year and
# eleven hours later (faketime), in another time zone, another locale and another umask, and
# reads the checkout and writes its build through disorderfs, which lists every folder in a
# shuffled order: a time, zone, locale, folder, permission or listing order that leaks into a
# download shows here.
# Usage: scripts/check-release.sh [work-dir]   (default: build-release-check/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(realpath -m "${1:-$root/build-release-check}")
# Any maintainer will do, as long as both builds name the same one.
export PORUNE_MAINTAINER=${PORUNE_MAINTAINER:-"Release Check <release-check@porune.example>"}

case $work in
  "$root"/?*) ;;
  *) echo "the work folder must lie inside the checkout: $work" >&2; exit 2 ;;
esac
rm -rf "$work"
first=$work/first
echo "== release, first build ($first)"
(umask 022; TZ=UTC LC_ALL=C bash "$root/scripts/release.sh" "$first" "$first/dist")

# The checkout seen through disorderfs, at another path; the second build's folder lies inside
# it, so that what CPack stages is listed shuffled too.
view=$(mktemp -d /tmp/porune-shuffled.XXXXXX)
unmount() {
  fusermount3 -u "$view" 2>/dev/null || fusermount -u "$view" 2>/dev/null || true
  rmdir "$view" 2>/dev/null || true
}
trap unmount EXIT
disorderfs --shuffle-dirents=yes --multi-user=yes "$root" "$view" >/dev/null
second_root=$view
second=$view/${work#"$root"/}/second-build-in-a-longer-folder
echo "== release, second build ($second): +380 days 11 hours, UTC+14, C.UTF-8, umask 077," \
     "folders listed shuffled"
# faketime shifts the clock only: left to itself it would also shift the times that programs
# read off files (the installer maker would then store times that no file has).
(umask 077
 TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 NO_FAKE_STAT=1 faketime -f '+9131h' \
   bash "$second_root/scripts/release.sh" "$second" "$second/dist")
second=$work/second-build-in-a-longer-folder

if cmp -s "$first/dist/SHA256SUMS" "$second/dist/SHA256SUMS"; then
  echo "Both builds agree:"
  cat "$first/dist/SHA256SUMS"
  exit 0
fi
echo "FAIL: two builds of one commit differ" >&2
diff "$first/dist/SHA256SUMS" "$second/dist/SHA256SUMS" >&2 || true
# The head of each report here; the whole of it (a disassembly can run to megabytes) beside.
while read -r _ name; do
  if ! cmp -s "$first/dist/$name" "$second/dist/$name"; then
    report=$work/diffoscope-$name.txt
    diffoscope --no-progress --text "$report" "$first/dist/$name" "$second/dist/$name" || true
    echo "== diffoscope $name (the whole report: $report)" >&2
    head -n 60 "$report" >&2
  fi
done <"$first/dist/SHA256SUMS"
exit 1
