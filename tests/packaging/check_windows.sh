#!/usr/bin/env bash
# The Windows packages, built by CPack in the cross-build folder and tried under Wine:
#   - the ZIP holds one folder with exactly the game, both sounds, the read-me and the licence
#     (when the project has one), the texts with Windows line endings;
#   - the installer runs silently (/S) and adds exactly those files and an uninstaller to one
#     folder under Program Files, and a Start-menu folder with the game's shortcut and the
#     uninstaller's; its entry in the list of installed apps names the version, the publisher,
#     the icon and the installed size; the game's shortcut targets the installed game and starts
#     it in the install folder; the game started there opens its window with a full board and
#     quits with code 0;
#   - the uninstaller (/S) removes every file, folder and registry key that the installer made.
# Screenshots go to SHOTS_DIR.
# Usage: check_windows.sh BUILD_DIR WINE_PREFIX BOARD_READER SHOTS_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
reader=$3
shots=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Waits for every process of the prefix to end (a program left running there fails the check).
settle() { timeout 60 wineserver -w || fail "processes of the prefix still run after $1"; }

bash "$root/scripts/wine-prefix.sh" "$2"
export WINEPREFIX
WINEPREFIX=$(cd "$2" && pwd)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
drive=$WINEPREFIX/drive_c

(cd "$build" && cpack -G "NSIS;ZIP" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
package=porune-$version-win64
installer=$build/$package.exe
[ -f "$installer" ] && [ -f "$build/$package.zip" ] || fail "cpack wrote no $package.exe and .zip"

files=(README.txt bad.wav ok.wav porune.exe)
[ -f "$root/LICENSE" ] && files+=(LICENSE.txt)
sorted() { printf '%s\n' "$@" | LC_ALL=C sort; }

# --- the ZIP ---
[ "$(unzip -Z1 "$build/$package.zip" | LC_ALL=C sort)" = "$(sorted "${files[@]/#/$package/}")" ] ||
  fail "the ZIP holds $(unzip -Z1 "$build/$package.zip" | tr '\n' ' ')"
unzip -q "$build/$package.zip" -d "$work/zip"
cmp "$work/zip/$package/porune.exe" "$build/bin/porune.exe"
cmp "$work/zip/$package/ok.wav" "$root/assets/ok.wav"
cmp "$work/zip/$package/bad.wav" "$root/assets/bad.wav"
for text in "${files[@]}"; do
  case $text in *.txt)
    file "$work/zip/$package/$text" | grep -q 'CRLF line terminators' || fail "$text lacks Windows line endings"
    ! grep -q '@[A-Z_]*@' "$work/zip/$package/$text" || fail "$text has an unfilled @VARIABLE@"
  esac
done

# --- the installer ---
install_dir="Program Files/Porune"
menu_dir="ProgramData/Microsoft/Windows/Start Menu/Programs/ポルネ"
# Files and folders of the prefix's drive; the uninstaller's own copy in the temporary folder is
# NSIS's way of deleting itself, and the temporary folder is left out.
snapshot() { (cd "$drive" && find . -path './users/*/Temp' -prune -o -print | LC_ALL=C sort); }
# Leftovers of an earlier run that stopped halfway.
rm -rf "${drive:?}/$install_dir" "${drive:?}/$menu_dir"
before=$(snapshot)

wine "$installer" /S || fail "the installer's exit code is $?"
settle "installing"
added=$( (diff <(echo "$before") <(snapshot) || true) | sed -n "s/^> //p")
expected=$(sorted "./$install_dir" "./$install_dir/Uninstall.exe" "${files[@]/#/./$install_dir/}" \
  "./$menu_dir" "./$menu_dir/ポルネ.lnk" "./$menu_dir/Uninstall.lnk")
[ "$added" = "$expected" ] || { diff <(echo "$expected") <(echo "$added") >&2; fail "the installer added other files"; }
cmp "$drive/$install_dir/porune.exe" "$build/bin/porune.exe"
grep -q '\\x30dd\\x30eb\\x30cd' "$WINEPREFIX/system.reg" || fail "no registry entry for the uninstaller"

# The entry in the list of installed apps, read through the registry (exported as a .reg file,
# in UTF-16, which keeps the Japanese name whatever this shell's locale): it names the version,
# the publisher (the holder in LICENSE's copyright line), the installed game as its icon, and the
# installed size in KiB.
uninstall_key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall'
wine regedit /E 'C:\uninstall.reg' "$uninstall_key" || fail "regedit could not export $uninstall_key"
settle "exporting the registry"
iconv -f UTF-16 -t UTF-8 "$drive/uninstall.reg" | tr -d '\r' >"$work/uninstall.reg"
rm -f "$drive/uninstall.reg"
# The value of one name in the game's entry, as the .reg file writes it ("text" or dword:hex).
entry_value() {
  awk -v section="[$uninstall_key\\ポルネ]" -v name="\"$1\"" '
    /^\[/ { inside = ($0 == section); next }
    inside && index($0, name "=") == 1 { print substr($0, length(name) + 2); exit }
  ' "$work/uninstall.reg"
}
[ "$(entry_value DisplayName)" = '"ポルネ"' ] || fail "the entry's DisplayName is $(entry_value DisplayName)"
[ "$(entry_value DisplayVersion)" = "\"$version\"" ] ||
  fail "the entry's DisplayVersion is $(entry_value DisplayVersion), not \"$version\""
holder=$(sed -n 's/^Copyright ([cC]) [0-9, -]* \([^0-9, -].*\)$/\1/p' "$root/LICENSE" | head -1)
[ -n "$holder" ] && [ "$(entry_value Publisher)" = "\"$holder\"" ] ||
  fail "the entry's Publisher is $(entry_value Publisher), not \"$holder\" as in LICENSE"
[ "$(entry_value DisplayIcon)" = '"C:\\Program Files\\Porune\\porune.exe"' ] ||
  fail "the entry's DisplayIcon is $(entry_value DisplayIcon)"
size=$(entry_value EstimatedSize)
[[ $size =~ ^dword:[0-9a-f]{8}$ ]] || fail "the entry's EstimatedSize is $size"
bytes=$(find "$drive/$install_dir" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
kib=$((16#${size#dword:}))
[ "$kib" -eq $((bytes / 1024)) ] ||
  fail "the entry's EstimatedSize is $kib KiB; the installed files take $((bytes / 1024)) KiB"
echo "installed apps: ポルネ $version by $holder, icon porune.exe, $((bytes / 1024)) KiB"

# The game's shortcut, as the Start menu would follow it.
lnkinfo "$drive/$menu_dir/ポルネ.lnk" >"$work/link.txt"
target=$(sed -n 's/^\tLocal path\t*: //p' "$work/link.txt")
start_in=$(sed -n 's/^\tWorking directory\t*: //p' "$work/link.txt")
[ "$target" = 'C:\Program Files\Porune\porune.exe' ] || fail "the shortcut targets $target"
[ "$start_in" = 'C:\Program Files\Porune' ] || fail "the shortcut starts the game in $start_in"
echo "shortcut: $target, started in $start_in"
bash "$root/tests/player/play_through.sh" --quick --shots "$shots" --reader "$reader" \
  --wine-prefix "$WINEPREFIX" --dir "$(winepath -u "$start_in")" -- wine "$(winepath -u "$target")"

# --- the uninstaller ---
wine "$drive/$install_dir/Uninstall.exe" /S || fail "the uninstaller's exit code is $?"
settle "uninstalling"
left=$(diff <(echo "$before") <(snapshot) || true)
[ -z "$left" ] || { echo "$left" >&2; fail "the uninstaller left the prefix changed"; }
! grep -q '\\x30dd\\x30eb\\x30cd' "$WINEPREFIX/system.reg" || fail "the uninstaller left registry keys"
echo "PASS: ZIP of ${#files[@]} files; installed, shortcut, game started, uninstalled without a trace"
