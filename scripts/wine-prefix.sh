#!/usr/bin/env bash
# Makes a Wine prefix for running the Windows edition and its tests, asking nothing: no Mono or
# Gecko installers, sound through PulseAudio, no menu entries written into the Linux desktop,
# window frames drawn by Wine itself (test displays run no window manager), and
# the Japanese faces a Windows machine would have mapped to IPAPGothic: "ＭＳ Ｐゴシック" (the dialogs'
# face) and "MS UI Gothic" (the face Windows links to its menu and message-box font for Japanese
# text). A second call on a finished prefix returns at once; concurrent calls wait for each other.
# Usage: scripts/wine-prefix.sh <prefix folder>      then run with WINEPREFIX=<prefix folder>
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 <prefix folder>" >&2; exit 2; }
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64

font=$(fc-match -f '%{file}' 'IPAPGothic:style=Regular')
case $(fc-match -f '%{family}' 'IPAPGothic:style=Regular') in
  *IPAPGothic*) ;;
  *) echo "IPAPGothic is not installed (Debian package fonts-ipafont-gothic)" >&2; exit 1 ;;
esac

# The registry settings, as regedit reads them (UTF-16 with a byte order mark).
settings=$(cat <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"ＭＳ Ｐゴシック"="IPAPGothic"
"MS UI Gothic"="IPAPGothic"

[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Audio"="pulse"

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\DllOverrides]
"mscoree"=""
"mshtml"=""
"winemenubuilder.exe"=""
REG
)
stamp="$(wine --version 2>/dev/null) $(cat "$0" "$font" 2>/dev/null | sha256sum | cut -c1-16)"

# Waits for the prefix's processes to end; one left running from elsewhere would hold it for ever.
wait_server() {
  timeout 120 wineserver -w ||
    { echo "Wine processes still run in $prefix; end them (WINEPREFIX=$prefix wineserver -k)" >&2; exit 1; }
}

exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/system.reg" ] && [ "$(cat "$prefix/.porune-prefix" 2>/dev/null)" = "$stamp" ]; then
  exit 0
fi

rm -f "$prefix/.porune-prefix"
wineboot --init >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; exit 1; }
wait_server

reg=$(mktemp --suffix=.reg)
trap 'rm -f "$reg"' EXIT
{ printf '\xff\xfe'; printf '%s\n' "$settings" | sed 's/$/\r/' | iconv -f UTF-8 -t UTF-16LE; } >"$reg"
wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >>"$prefix.log" 2>&1
# The face file itself, in the prefix's own font folder: found even where Wine reads no fontconfig.
# So is Wine's own symbol face, which draws the buttons of the frames Wine draws; Debian's Wine
# does not find it in its data folder by itself.
ln -sf "$font" "$prefix/drive_c/windows/Fonts/$(basename "$font")"
[ -f /usr/share/wine/fonts/marlett.ttf ] && ln -sf /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/"
wait_server

wine reg query 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' 2>/dev/null | grep -q IPAPGothic ||
  { echo "the font replacement did not reach the prefix's registry" >&2; cat "$prefix.log" >&2; exit 1; }
wait_server
echo "$stamp" >"$prefix/.porune-prefix"
