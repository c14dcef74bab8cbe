#!/usr/bin/env bash
# The Windows packages, built by CPack in the cross-build folder and tried under Wine:
#   - the ZIP holds one folder with exactly the game, both sounds, the read-me and the licence
#     (when the project has one), the texts with Windows line endings;
#   - the installer runs silently (/S) and adds exactly those files and an uninstaller to one
#     folder under Program Files, and a Start-menu folder with the game's shortcut and the
#     uninstaller's; the game's shortcut targets the installed game and starts it in the install
#     folder; the game started there opens its window with a full board and quits with code 0;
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
