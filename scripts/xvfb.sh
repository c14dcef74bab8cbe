# Sourced by the scripts that need a virtual X screen of their own (the measures under bench/ and
# the player-level test): defines xvfb_start and sets xvfb_pid; the caller ends the server at exit
# (kill "$xvfb_pid"), as it ends whatever else it started.
# xvfb_start <width>x<height>x<depth> [log]: starts Xvfb on a display number that it picks itself
# and writes to a descriptor (so that runs side by side never collide), waits up to 10 s for that
# number and exports DISPLAY; returns 1 with a message when the server did not start.
xvfb_pid=""
xvfb_start() {
  local screen=$1 log=${2:-/dev/null} number
  number=$(mktemp)
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$screen" 3>"$number" 2>"$log" &
  xvfb_pid=$!
  for _ in $(seq 200); do [ -s "$number" ] && break; sleep 0.05; done
  if [ ! -s "$number" ]; then
    rm -f "$number"
    echo "Xvfb did not give its display number within 10 s" >&2
    return 1
  fi
  export DISPLAY=":$(cat "$number")"
  rm -f "$number"
}
