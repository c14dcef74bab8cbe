# Sourced by the Windows edition's measuring scripts beside it (measure-window-windows.sh,
# wakeups.sh, startup-timeline-windows.sh): what each sets up before its runs.
# Arguments: <build-dir> <runs> [other-porune.exe]. Sets build, runs, other (a copy of
# other-porune.exe, or empty), bin, work (a folder removed at exit) and prefix; starts a virtual
# screen (DISPLAY) and a Wine server that stays up, with Wine started once so that no run pays for
# the prefix or the server; and defines wine_run, unix_pid and server_pid. Both are ended at exit.
build=$(cd "$1" && pwd)
runs=$2
other=${3:-}
bin=$build/bin
work=$(mktemp -d)
prefix=$build/wineprefix
cleanup() {
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if [ -n "$other" ]; then
  cp "$other" "$work/porune_other.exe"
  other=$work/porune_other.exe
fi

source "$root/scripts/xvfb.sh"
xvfb_start 1024x768x24
wine_run() { bash "$root/scripts/wine-run.sh" "$prefix" "$@"; }
wine_run cmd /c exit 0 >/dev/null 2>&1
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
WINEPREFIX=$prefix wineserver -p 60
wine_run cmd /c exit 0 >/dev/null 2>&1

# The Linux process of a Windows program running in this prefix, found by its name.
unix_pid() {
  local p
  for p in /proc/[0-9]*; do
    if tr '\0' ' ' <"$p/cmdline" 2>/dev/null | grep -qi -- "$1" &&
       tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$prefix"; then
      echo "${p#/proc/}"
      return
    fi
  done 2>/dev/null
}
# The Linux process of this prefix's Wine server.
server_pid() {
  local p
  for p in /proc/[0-9]*; do
    if [[ "$(cat "$p/comm" 2>/dev/null)" == wineserver* ]] &&
       tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$prefix"; then
      echo "${p#/proc/}"
      return
    fi
  done 2>/dev/null
}
