#!/usr/bin/env bash
# A desktop edition of the game with one thing broken at a time, the way a player meets it: on an
# X server and a sound server of its own, which this script freezes (SIGSTOP) and kills itself.
# Each row of the table below names a fault, how it is made, and what the player must see:
#   box TEXT      a message box whose text reads TEXT, no game window, exit code 1 after Enter
#   plays         the game window and its board, a give-up that is heard and whose no-moves
#                 dialog comes up, and "終了" ending the process with exit code 0
#   frozen        the same with the sound server frozen before the give-up: the window answers
#                 (its menu and the dialog come up within the deadline) and "終了" ends the
#                 process within the deadline, exit code 0
#   frozen_close  the same, ended by closing the main window instead of "終了"
#   thawed        frozen during a give-up, then answering again: the next give-up is heard
#   killed        the sound server killed before the give-up, as "frozen"
# Every wait has a deadline and names what it waited for; how long the game took is printed.
# PORUNE_FAULT_SHOTS names a folder for a screenshot of every box and of every failure.
#
# Usage: desktop_faults.sh --dir DIR [--wine-prefix DIR] [--copy-program F] -- COMMAND...
#   --dir DIR          folder holding the game's ok.wav and bad.wav, copied into each row's folder
#   --wine-prefix DIR  the command runs under Wine in this prefix (see scripts/wine-prefix.sh)
#   --copy-program F   run a copy of the program file F (named in the command) from each row's
#                      folder: a Windows program looks for a bare file name beside itself first
#   --only NAME        run only the row of that name
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
sounds="" wine_prefix="" program="" only=""
while [ $# -gt 0 ]; do
  case $1 in
    --dir) sounds=$(cd "$2" && pwd); shift 2 ;;
    --wine-prefix) wine_prefix=$2; shift 2 ;;
    --copy-program) program=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] && [ -n "$sounds" ] || { echo "usage: $0 --dir DIR [options] -- COMMAND..." >&2; exit 2; }
game=("$@")
if [ -n "$wine_prefix" ]; then
  bash "$here/../../scripts/wine-prefix.sh" "$wine_prefix"
  export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  WINEPREFIX=$(cd "$wine_prefix" && pwd)
  export WINEPREFIX
fi

# How long the game may take to answer, to end or to show what a row expects, on a busy machine:
# a frozen sound server never answers, so any answer within it shows the window does not wait.
deadline=${PORUNE_FAULT_DEADLINE:-30}

work=$(mktemp -d)
pulse_pid="" record_pid="" game_pid=""
cleanup() {
  local pid
  for pid in $game_pid $record_pid; do kill -9 "$pid" 2>/dev/null || true; done
  if [ -n "$pulse_pid" ]; then kill -CONT "$pulse_pid" 2>/dev/null || true; fi
  if [ -n "$wine_prefix" ]; then timeout 20 wineserver -w 2>/dev/null || true; fi
  # The servers write into the work folder until they are gone.
  for pid in $pulse_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  for pid in $pulse_pid $xvfb_pid; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL [$row]: $*" >&2
  import -window root "$work/failure-$row.png" 2>/dev/null &&
    cp "$work/failure-$row.png" "${PORUNE_FAULT_SHOTS:-/tmp}/" 2>/dev/null || true
  [ -s "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" >&2
  return 1
}

source "$here/../../scripts/xvfb.sh"
xvfb_start 1024x768x24 "$work/xvfb.log" || exit 1
export XDG_RUNTIME_DIR="$work" HOME="$work"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export PULSE_SERVER="unix:$work/pa-native"

# --- the sound server: started, frozen, thawed and killed by the rows ---
sound_server_start() {
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
    --load="module-null-sink sink_name=porune_faults" \
    --load="module-native-protocol-unix socket=$work/pa-native auth-anonymous=1" \
    >>"$work/pulse.log" 2>&1 &
  pulse_pid=$!
  for _ in $(seq 200); do pactl info >/dev/null 2>&1 && return 0; sleep 0.05; done
  echo "the sound server did not start" >&2
  exit 1
}
sound_server_kill() {
  kill -9 "$pulse_pid" 2>/dev/null || true
  wait "$pulse_pid" 2>/dev/null || true
  pulse_pid=""
}
sound_server_start

# --- what the player sees ---
game_windows() { xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null || true; }
# Prints the id of a visible game window whose name matches $1, waiting up to the deadline; $2
# says what was waited for.
await_window() {
  local end=$((SECONDS + deadline)) id
  while [ $SECONDS -lt $end ]; do
    for id in $(game_windows); do
      [[ $(xdotool getwindowname "$id" 2>/dev/null) =~ $1 ]] && { echo "$id"; return 0; }
    done
    sleep 0.05
  done
  fail "waited ${deadline} s for $2"
}
# Waits up to the deadline until the game shows no window whose name matches $1.
await_gone() {
  local end=$((SECONDS + deadline))
  while xdotool search --all --onlyvisible --pid "$game_pid" --name "$1" >/dev/null 2>&1; do
    [ $SECONDS -lt $end ] || { fail "waited ${deadline} s for $2"; return 1; }
    sleep 0.05
  done
}
# Waits up to the deadline until the game's process has ended; sets `code` to its exit code and
# `took` to the milliseconds it took from $1 (a time from now_ms).
await_exit() {
  local end=$((SECONDS + deadline))
  while kill -0 "$game_pid" 2>/dev/null && [ $SECONDS -lt $end ]; do
    [ -n "$(ps -o stat= -p "$game_pid" | grep Z)" ] && break
    sleep 0.02
  done
  took=$(($(now_ms) - $1))
  if kill -0 "$game_pid" 2>/dev/null && [ -z "$(ps -o stat= -p "$game_pid" | grep Z)" ]; then
    fail "waited ${deadline} s for the process to end after $2"
    return 1
  fi
  code=0
  wait "$game_pid" || code=$?
  game_pid=""
}
now_ms() { date +%s%3N; }
# Waits up to the deadline until the keyboard's focus is in one of the windows given after the
# first argument (what they are, for the failure), where a key typed now goes.
await_focus() {
  local what=$1 end=$((SECONDS + deadline)) focus id
  shift
  while :; do
    focus=$(xdotool getwindowfocus -f 2>/dev/null || true)
    for id in "$@"; do [ "$focus" = "$id" ] && return 0; done
    [ $SECONDS -lt $end ] || { fail "waited ${deadline} s for the keyboard's focus in $what"; return 1; }
    sleep 0.05
  done
}
# The top-left corner of a window's client area of the given size (see play_through.sh).
client_origin() {
  xdotool getwindowgeometry "$1" | awk -v cw="$2" -v ch="$3" '
    /Position/ { split($2, p, ",") }
    /Geometry/ { split($2, g, "x"); b = (g[1] - cw) / 2; print p[1] + b, p[2] + g[2] - ch - b }'
}
# The text a window shows, as OCR reads its screenshot (English words and ASCII only).
window_text() {
  import -window root "$work/screen.png"
  local geometry
  geometry=$(xdotool getwindowgeometry "$1" | awk '
    /Position/ { split($2, p, ",") } /Geometry/ { split($2, g, "x") }
    END { printf "%dx%d+%d+%d", g[1], g[2], p[1], p[2] }')
  convert "$work/screen.png" -crop "$geometry" +repage -colorspace gray -scale 300% \
    -bordercolor white -border 20 "$work/box.png"
  tesseract "$work/box.png" stdout --psm 6 2>/dev/null | tr -s ' \n' ' '
}
# Opens the board's menu with the right button and picks "ギブアップ", its first item.
give_up() {
  local before
  before=$(game_windows | wc -l)
  xdotool mousemove $((gx + 300)) $((gy + 200)) click 3
  local end=$((SECONDS + deadline))
  while [ "$(game_windows | wc -l)" -le "$before" ]; do
    [ $SECONDS -lt $end ] || { fail "waited ${deadline} s for the board's menu to open"; return 1; }
    sleep 0.05
  done
  # The edition routes keys to its open menu from the window that has the keyboard.
  await_focus "the main window or its menu" $(game_windows) || return 1
  xdotool key Down Return
}
# Clicks a button of the no-moves dialog: "もう１回" (play again) or "終了" (quit).
dialog_button() {
  local dx dy
  read -r dx dy < <(client_origin "$1" 231 138)
  case $2 in
    again) xdotool mousemove $((dx + 68)) $((dy + 99)) click 1 ;;
    quit) xdotool mousemove $((dx + 163)) $((dy + 99)) click 1 ;;
  esac
}
# Closes a window the way a window manager's close button does: Wine draws its own frames and
# answers Alt+F4; for any other window, the window manager's close request is sent.
close_window() {
  if [ -n "$wine_prefix" ]; then
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    xdotool key alt+F4
  else
    python3 "$here/close_window.py" "$1"
  fi
}
# Records the sink from now on; `heard` tells the loudest sample since then, of 32767.
hear_begin() {
  [ -n "$record_pid" ] && kill "$record_pid" 2>/dev/null || true
  parec --latency-msec=20 -d porune_faults.monitor --format=s16le --rate=22050 --channels=1 \
    --raw >"$work/heard.raw" 2>/dev/null &
  record_pid=$!
  local end=$((SECONDS + deadline))
  until [ -n "$(pactl list short source-outputs 2>/dev/null)" ]; do
    [ $SECONDS -lt $end ] || { fail "waited ${deadline} s for the recorder to connect"; return 1; }
    sleep 0.05
  done
}
heard() {
  od -An -t d2 -v "$work/heard.raw" | tr -s ' ' '\n' |
    awk 'BEGIN { m = 0 } { v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m }'
}

# --- the faults: each makes the row's folder from a copy of the game's sounds ---
make_zero_channels() { printf '\0\0' | dd of=ok.wav bs=1 seek=22 conv=notrunc status=none; }
make_fifo() { rm ok.wav && mkfifo ok.wav; }
make_device() { rm bad.wav && ln -s /dev/zero bad.wav; }
make_long_sound() { rm ok.wav && sox -n -r 44100 -c 2 -b 16 ok.wav synth 600 sine 440 vol 0.2; }
make_nothing() { :; }

# --- what each row expects ---
start_game() {
  local folder=$1 command=("${game[@]}")
  if [ -n "$program" ]; then
    cp "$program" "$folder/"
    for i in "${!command[@]}"; do
      [ "${command[$i]}" = "$program" ] && command[i]=$folder/$(basename "$program")
    done
  fi
  (cd "$folder" && exec "${command[@]}") 2>"$work/game.log" &
  game_pid=$!
}
expect_box() {
  local box text
  box=$(await_window '' "a message box") || return 1
  text=$(window_text "$box")
  # Read from the screen as it stood; a game window shown later would keep the process from
  # ending after the box's OK, below.
  xdotool search --all --onlyvisible --pid "$game_pid" --name '連勝' >/dev/null 2>&1 &&
    { fail "a game window appeared beside the box"; return 1; }
  [ -n "${PORUNE_FAULT_SHOTS:-}" ] && cp "$work/screen.png" "$PORUNE_FAULT_SHOTS/$row.png"
  [[ $text =~ $1 ]] || { fail "the box reads \"$text\", not \"$1\""; return 1; }
  xdotool mousemove --window "$box" 20 20
  await_focus "the message box" "$box" || return 1
  local pressed
  pressed=$(now_ms)
  xdotool key Return
  await_exit "$pressed" "the box's OK" || return 1
  [ "$code" -eq 1 ] || { fail "exit code $code after the box, not 1"; return 1; }
  echo "  box: \"$text\"; exit code 1"
}
# The game's window with its board drawn; sets main, gx and gy.
await_board() {
  main=$(await_window '連勝' "the game window") || return 1
  read -r gx gy < <(client_origin "$main" 712 440)
  local end=$((SECONDS + deadline))
  until [ "$(import -window root -crop "1x1+$((gx + 332))+$((gy + 407))" txt:- | tail -1 |
    grep -c 'srgb(0,80,0)')" = 1 ]; do
    [ $SECONDS -lt $end ] || { fail "waited ${deadline} s for the board to be drawn"; return 1; }
    sleep 0.1
  done
}
# Gives up and waits for the no-moves dialog: the window's answer; prints how long it took.
give_up_answered() {
  local asked
  asked=$(now_ms)
  give_up || return 1
  dialog=$(await_window '^ポルネ$' "the no-moves dialog after giving up") || return 1
  echo "  give-up answered in $(($(now_ms) - asked)) ms ($1)"
}
quit_by() {
  local asked
  asked=$(now_ms)
  if [ "$1" = dialog ]; then dialog_button "$dialog" quit; else close_window "$main"; fi
  await_exit "$asked" "$2" || return 1
  [ "$code" -eq 0 ] || { fail "exit code $code after $2, not 0"; return 1; }
  echo "  $2: the process ended in $took ms, exit code 0"
}
# Waits up to the deadline until the recording since hear_begin holds a sound; $1 names it.
await_heard() {
  local end=$((SECONDS + deadline))
  until [ "$(heard)" -gt 4000 ]; do
    [ $SECONDS -lt $end ] || { fail "waited ${deadline} s to hear $1"; return 1; }
    sleep 0.1
  done
  kill "$record_pid" 2>/dev/null || true
  record_pid=""
  echo "  heard $1"
}
expect_plays() {
  await_board || return 1
  hear_begin || return 1
  give_up_answered "the sound server answering" || return 1
  await_heard "the give-up's sound" || return 1
  quit_by dialog "終了"
}
expect_frozen() {
  await_board || return 1
  kill -STOP "$pulse_pid"
  give_up_answered "the sound server frozen" || return 1
  if [ "${1:-}" = close ]; then
    dialog_button "$dialog" again
    await_gone '^ポルネ$' "the no-moves dialog to go" || return 1
    quit_by window "the window's close, the sound server frozen" || return 1
  else
    quit_by dialog "終了, the sound server frozen" || return 1
  fi
  kill -CONT "$pulse_pid"
}
expect_frozen_close() { expect_frozen close; }
# A play that the frozen server held may still be finishing when the server answers again (and
# a play meanwhile runs on with it): the sound comes back at the latest with the third give-up.
# One recording listens to all of them: a sink that a recorder has just woken plays out what it
# mixed ahead first (about 2 s under Wine), and a sound played meanwhile is lost to it.
expect_thawed() {
  await_board || return 1
  kill -STOP "$pulse_pid"
  give_up_answered "the sound server frozen" || return 1
  dialog_button "$dialog" again
  await_gone '^ポルネ$' "the no-moves dialog to go while the server is frozen" || return 1
  kill -CONT "$pulse_pid"
  hear_begin || return 1
  local try
  for try in 1 2 3; do
    await_window '連勝' "the game window after playing again" >/dev/null || return 1
    await_gone '^ポルネ$' "the no-moves dialog to go" || return 1
    give_up_answered "the sound server answering again, give-up $try" || return 1
    local end=$((SECONDS + 3))
    while [ "$(heard)" -le 4000 ] && [ $SECONDS -lt $end ]; do sleep 0.1; done
    [ "$(heard)" -gt 4000 ] && break
    [ "$try" = 3 ] && { fail "no give-up's sound heard after the server answered again"; return 1; }
    dialog_button "$dialog" again
  done
  kill "$record_pid" 2>/dev/null || true
  record_pid=""
  echo "  heard the give-up's sound after the server answered again (give-up $try)"
  quit_by dialog "終了"
}
expect_killed() {
  await_board || return 1
  sound_server_kill
  give_up_answered "the sound server killed" || return 1
  quit_by dialog "終了, the sound server killed" || return 1
  sound_server_start
}

# --- the table ---
#  row             the fault is made by   the player must see
rows=(
  "zero_channels   make_zero_channels     box Channel count is zero"
  "fifo            make_fifo              box not a regular file|Cannot find the specified file"
  "device          make_device            box not a regular file|Cannot find the specified file"
  "long_sound      make_long_sound        plays"
  "server_frozen   make_nothing           frozen"
  "frozen_close    make_nothing           frozen_close"
  "server_thawed   make_nothing           thawed"
  "server_killed   make_nothing           killed"
)

for line in "${rows[@]}"; do
  read -r row make expect text <<<"$line"
  [ -z "$only" ] || [ "$only" = "$row" ] || continue
  echo "== $row"
  folder=$work/$row
  mkdir "$folder"
  cp "$sounds/ok.wav" "$sounds/bad.wav" "$folder/"
  (cd "$folder" && "$make")
  start_game "$folder"
  if ! "expect_$expect" ${text:+"$text"}; then
    failures=$((failures + 1))
    [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    [ -n "$pulse_pid" ] && kill -CONT "$pulse_pid" 2>/dev/null || true
    [ -n "$pulse_pid" ] || sound_server_start
    [ -n "$wine_prefix" ] && timeout 20 wineserver -k 2>/dev/null || true
  fi
  rm -f "$work/game.log"
done
[ "$failures" = 0 ] || { echo "$failures row(s) failed" >&2; exit 1; }
echo "PASS: every row"
