# Sourced by the Linux edition's measuring scripts beside it (measure-window.sh, wakeups.sh): what
# each sets up before its runs, as wine-measure-setup.sh does for the Windows edition.
# Argument: the virtual screen's <width>x<height>x<depth>. Sets work (a folder removed at exit);
# starts a virtual screen (DISPLAY), ended at exit; leaves no sound server to reach (the game
# plays into nothing, as with no device) and no platform or scale of the caller's to Qt.
work=$(mktemp -d)
cleanup() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
source "$root/scripts/xvfb.sh"
xvfb_start "$1"
export PULSE_SERVER=unix:/nonexistent/porune-measure XDG_RUNTIME_DIR="$work"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR
