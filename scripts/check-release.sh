#!/usr/bin/env bash
# Builds the release twice from this checkout, in two folders, and fails when the two SHA256SUMS
# differ, with diffoscope's account of each file that differs. The second build runs a year and
# eleven hours later (faketime), in another time zone, another locale and another umask, so a
# time, zone, locale, folder or permission that leaks into a download shows here.
# Usage: scripts/check-release.sh [work-dir]   (default: build-release-check/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(realpath -m "${1:-$root/build-release-check}")
# Any maintainer will do, as long as both builds name the same one.
export PORUNE_MAINTAINER=${PORUNE_MAINTAINER:-"Release Check <release-check@porune.example>"}

rm -rf "$work"
first=$work/first
second=$work/second-build-in-a-longer-folder
echo "== release, first build ($first)"
(umask 022; TZ=UTC LC_ALL=C bash "$root/scripts/release.sh" "$first" "$first/dist")
echo "== release, second build ($second): +380 days 11 hours, UTC+14, C.UTF-8, umask 077"
(umask 077
 TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 faketime -f '+9131h' \
   bash "$root/scripts/release.sh" "$second" "$second/dist")

if cmp -s "$first/dist/SHA256SUMS" "$second/dist/SHA256SUMS"; then
  echo "Both builds agree:"
  cat "$first/dist/SHA256SUMS"
  exit 0
fi
echo "FAIL: two builds of one commit differ" >&2
diff "$first/dist/SHA256SUMS" "$second/dist/SHA256SUMS" >&2 || true
while read -r _ name; do
  if ! cmp -s "$first/dist/$name" "$second/dist/$name"; then
    echo "== diffoscope $name" >&2
    diffoscope --no-progress --text - --max-text-report-size 40000 \
      "$first/dist/$name" "$second/dist/$name" >&2 || true
  fi
done <"$first/dist/SHA256SUMS"
exit 1
