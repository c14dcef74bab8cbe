#!/usr/bin/env bash
# Plays an edition of the game the way a player would, on an X server and a sound server of its
# own (a null sink whose monitor tells what was played), with real input events:
#   - the first title; the frame strips and a full board, every pixel as the game draws it;
#   - the menu's "ヒント": the hint dialog shows the rules' first removable pair;
#   - a refused pair (its sound, the first tile stays selected), then the hinted pair removed
#     (its sound, both cells empty, the rest of the board as it was);
#   - "ギブアップ": its sound, the no-moves dialog over an empty board; Enter plays again (a full
#     board, the title back at 0); give up again and "終了": exit code 0;
#   - started where a sound is missing, and where one is garbage: a message box, no game
#     window, exit code 1.
# Screenshots of every step go to the screenshot folder.
#
# Usage: play_through.sh [options] -- <command that starts the game...>
#   --shots DIR        screenshot folder (default: ./screenshots)
#   --dir DIR          folder the game is started from (default: the current folder); it must
#                      hold ok.wav and bad.wav unless the command finds its own
#   --reader PATH      porune_board_reader of a Linux build
#   --wine-prefix DIR  the command runs under Wine in this prefix (see scripts/wine-prefix.sh)
#   --no-failures      leave out the starts without sounds (for a launcher that finds its own)
#   --quick            only start: the title and the board, then give up and quit (exit code 0)
#   --copy-program F   for the starts without sounds, run a copy of the program file F (named in
#                      the command) from a folder without sounds: a Windows program looks for a
#                      bare file name beside itself before the working folder
# The command and the folders are taken as absolute paths or relative to the current folder.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
assets=$(cd "$here/../../assets" && pwd)
shots=$PWD/screenshots
start_dir=$PWD
reader=""
wine_prefix=""
failures=1
quick=0
program=""
while [ $# -gt 0 ]; do
  case $1 in
    --shots) shots=$2; shift 2 ;;
    --dir) start_dir=$2; shift 2 ;;
    --reader) reader=$2; shift 2 ;;
    --wine-prefix) wine_prefix=$2; shift 2 ;;
    --no-failures) failures=0; shift ;;
    --quick) quick=1; failures=0; shift ;;
    --copy-program) program=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] && [ -n "$reader" ] || { echo "usage: $0 --reader PATH [options] -- COMMAND..." >&2; exit 2; }
game=("$@")
reader=$(readlink -f "$reader")
start_dir=$(cd "$start_dir" && pwd)
shots=$(mkdir -p "$shots" && cd "$shots" && pwd)
rm -f "$shots"/*.png
[ -x "$reader" ] || { echo "no board reader at $reader: build the Linux edition first (scripts/build.sh)" >&2; exit 1; }
if [ -n "$wine_prefix" ]; then
  bash "$here/../../scripts/wine-prefix.sh" "$wine_prefix"
  export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  WINEPREFIX=$(cd "$wine_prefix" && pwd)
fi

work=$(mktemp -d)
pulse_pid="" events_pid="" record_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$record_pid" ] && kill "$record_pid" 2>/dev/null || true
  [ -n "$events_pid" ] && kill "$events_pid" 2>/dev/null || true
  # Wine's helper processes leave with the prefix's server, before their display goes.
  [ -n "$wine_prefix" ] && timeout 20 wineserver -w 2>/dev/null || true
  [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  # The servers write into the work folder until they are gone.
  for pid in $pulse_pid ${xvfb_pid:-}; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  import -window root "$shots/failure.png" 2>/dev/null || true
  for log in "$work"/*.log; do echo "--- $(basename "$log")" >&2; cat "$log" >&2; done
  exit 1
}

# A display of our own.
source "$here/../../scripts/xvfb.sh"
xvfb_start 1024x768x24 "$work/xvfb.log" || fail "Xvfb did not start"
export XDG_RUNTIME_DIR="$work" HOME="$work"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# A sound server of our own whose only output is a null sink.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
  --load="module-null-sink sink_name=porune_test" \
  --load="module-native-protocol-unix socket=$work/pa-native auth-anonymous=1" >"$work/pulse.log" 2>&1 &
pulse_pid=$!
export PULSE_SERVER="unix:$work/pa-native"
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
pactl info >/dev/null 2>&1 || fail "the sound server did not start"
# The server's events (a sound's stream appearing and going) are printed with a failure.
pactl subscribe >"$work/sound-events.log" 2>&1 &
events_pid=$!

# --- what the player sees ---
# Visible windows of the game's process: the main window, and a menu, dialog or box when one is up.
shown_windows() { xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null || true; }
# Waits up to 10 s for a visible window of the game whose name matches; prints its id.
wait_window() {
  for _ in $(seq 200); do
    local id
    for id in $(shown_windows); do
      if [[ $(xdotool getwindowname "$id" 2>/dev/null) =~ $1 ]]; then echo "$id"; return 0; fi
    done
    sleep 0.05
  done
  return 1
}
# Whether the game shows a window whose name matches, now.
shows_window() {
  local id
  for id in $(shown_windows); do
    [[ $(xdotool getwindowname "$id" 2>/dev/null) =~ $1 ]] && return 0
  done
  return 1
}
# Waits up to 10 s until the game has no visible window whose name matches.
wait_gone() {
  for _ in $(seq 200); do
    shows_window "$1" || return 0
    sleep 0.05
  done
  return 1
}
# The top-left corner on the screen of a window's client area of the given size. The X window is
# the client area itself, or, where the edition draws its own frame (no window manager here),
# the client area with equal borders left, right and below and the title bar above.
origin() {
  xdotool getwindowgeometry "$1" | awk -v cw="$2" -v ch="$3" '
    /Position/ { split($2, p, ",") }
    /Geometry/ { split($2, g, "x"); b = (g[1] - cw) / 2; print p[1] + b, p[2] + g[2] - ch - b }'
}
pixel() {
  import -window root -crop "1x1+$1+$2" txt:- | tail -1 | sed -E 's/.*srgb\(([0-9]+,[0-9]+,[0-9]+)\).*/\1/'
}
# Waits up to 10 s until pixel (x, y) shows the colour ("is") or any other colour ("not").
wait_pixel() {
  for _ in $(seq 100); do
    local now
    now=$(pixel "$1" "$2")
    if [ "$3" = is ] && [ "$now" = "$4" ]; then return 0; fi
    if [ "$3" = not ] && [ "$now" != "$4" ]; then return 0; fi
    sleep 0.1
  done
  return 1
}
# Takes screenshot $1 of a screen at rest: up to 20 s of captures a poll apart until two are
# alike, so that no screenshot catches a window half drawn or a tile half crumbled. The poll is a
# few of the game's 30 ms ticks, so that a moving board shows as moving.
shot() {
  local end=$((SECONDS + 20))
  import -window root -depth 8 "ppm:$work/before.ppm"
  while :; do
    sleep 0.1
    import -window root -depth 8 "ppm:$work/now.ppm"
    cmp -s "$work/before.ppm" "$work/now.ppm" && break
    [ "$SECONDS" -lt "$end" ] || fail "$1: waited 20 s for the screen to come to rest"
    mv "$work/now.ppm" "$work/before.ppm"
  done
  convert "$work/now.ppm" "$shots/$1.png"
}
# Waits up to 20 s until the keyboard's focus is in one of the windows given after the first
# argument (what they are, for the failure), where a key typed now goes.
wait_focus() {
  local what=$1 end=$((SECONDS + 20)) focus id
  shift
  while :; do
    focus=$(xdotool getwindowfocus -f 2>/dev/null || true)
    for id in "$@"; do [ "$focus" = "$id" ] && return 0; done
    [ "$SECONDS" -lt "$end" ] || fail "waited 20 s for the keyboard's focus in $what (it is in ${focus:-no window})"
    sleep 0.05
  done
}
# Waits up to 30 s until the game's process has ended (after $1), and sets code to its exit code.
wait_exit() {
  local end=$((SECONDS + 30))
  while kill -0 "$game_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$end" ] || fail "waited 30 s for the game to end after $1"
    sleep 0.05
  done
  code=0
  wait "$game_pid" || code=$?
  game_pid=""
}
# Reads the main window off screenshot $1 into the variables tiles, selected, hint, refuse and
# board_rows; fails when the window shows anything the game could not have drawn. Given a check
# on those variables (a command, $2) and what it waits for ($3), reads again until the check
# passes, for up to 20 s: tiles that crumble show frames that no board at rest shows.
read_board() {
  local end=$((SECONDS + 20)) last
  while :; do
    shot "$1"
    if "$reader" "$shots/$1.png" "$gx" "$gy" >"$work/board.txt" 2>"$work/reader.log"; then
      tiles=$(awk '$1 == "tiles" { print $2 }' "$work/board.txt")
      selected=$(awk '$1 == "selected" { $1 = ""; print substr($0, 2) }' "$work/board.txt")
      hint=$(awk '$1 == "hint" { $1 = ""; print substr($0, 2) }' "$work/board.txt")
      refuse=$(awk '$1 == "refuse" { $1 = ""; print substr($0, 2) }' "$work/board.txt")
      board_rows=$(awk '$1 == "board" { print $2 }' "$work/board.txt")
      if [ -z "${2:-}" ] || "$2"; then return 0; fi
      last="$tiles tiles, selected $selected"
    else
      [ -n "${2:-}" ] || fail "$1: $(cat "$work/reader.log")"
      last=$(cat "$work/reader.log")
    fi
    [ "$SECONDS" -lt "$end" ] || fail "$1: waited 20 s for $3; the board read last: $last"
  done
}
# The board's character at column x, row y (counted from 1): '.' empty, '*' selected, else a kind.
cell() { sed -n "${2}p" <<<"$board_rows" | cut -c"$1"; }
# Presses the left button on the middle of a cell's band (column and row counted from 1).
click_cell() {
  xdotool mousemove $((gx + 32 + ($1 - 1) * 36 + 18)) $((gy + 32 + ($2 - 1) * 46 + 23)) click 1
}
# Opens the board's menu with the right button and picks its n-th item.
menu_pick() {
  local before
  before=$(shown_windows | wc -l)
  xdotool mousemove $((gx + 300)) $((gy + 200)) click 3
  for _ in $(seq 100); do [ "$(shown_windows | wc -l)" -gt "$before" ] && break; sleep 0.05; done
  [ "$(shown_windows | wc -l)" -gt "$before" ] || fail "the board's menu did not open"
  # The edition routes keys to its open menu from the window that has the keyboard.
  wait_focus "the main window or its menu" "$main" $(shown_windows)
  [ -n "${2:-}" ] && shot "$2"
  local keys=()
  for _ in $(seq "$1"); do keys+=(Down); done
  xdotool key "${keys[@]}" Return
}
# Presses Enter in a window (a dialog or a box named $2), with the pointer over it, once it has
# the keyboard.
enter_in() {
  xdotool mousemove --window "$1" 20 20
  wait_focus "$2" "$1"
  xdotool key Return
}
# Reads the four numbers of the hint dialog whose client area is at (x, y) on the screenshot.
# Each label's place (panel plus label offset) and the width it may grow to; the four are read
# as one line of text, which OCR reads far more reliably than single digits.
read_hint_numbers() {
  local parts=() label lx ly width
  for label in "53 26 52" "132 29 62" "54 94 52" "132 97 62"; do
    read -r lx ly width <<<"$label"
    convert "$1" -crop "${width}x27+$(($2 + lx - 3))+$(($3 + ly - 4))" +repage "$work/label-$lx-$ly.png"
    parts+=("$work/label-$lx-$ly.png")
  done
  convert "${parts[@]}" -background white -splice 20x0 +append -colorspace gray -scale 300% \
    -bordercolor white -border 20 "$work/hint-numbers.png"
  tesseract "$work/hint-numbers.png" stdout --psm 7 -c tessedit_char_whitelist='0123456789 ' 2>/dev/null |
    tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

# --- what the player hears ---
# How long a sound is audible, in seconds: its samples above a whisper, counted at 22050 Hz (the
# count stays when a busy machine delivers the sound in pieces with silence between them); then
# how long the recording runs on after its last audible sample.
audible_length() {
  sox "$@" -c 1 -r 22050 -t dat - 2>/dev/null | awk 'NR > 2 {
      t++; if ($2 > 0.0005 || $2 < -0.0005) { n++; last = t } }
    END { printf "%.3f %.3f\n", n / 22050, (t - last) / 22050 }'
}
read -r ok_length _ < <(audible_length "$assets/ok.wav")
read -r bad_length _ < <(audible_length "$assets/bad.wav")
# Everything the null sink plays is recorded from its monitor, in one stream for the whole game:
# a stream started just before a sound can miss it while the sink's latency is long.
hear_start() {
  parec --latency-msec=20 -d porune_test.monitor --format=s16le --rate=22050 --channels=1 --raw \
    >"$work/heard.raw" 2>"$work/parec.log" &
  record_pid=$!
  for _ in $(seq 100); do [ -n "$(pactl list short source-outputs)" ] && break; sleep 0.05; done
  [ -n "$(pactl list short source-outputs)" ] || fail "the recorder did not connect"
}
# Marks the recording's end before an action whose sound hear_end checks, once the sink plays
# what it is given at once. Idle until the recording began, it had mixed up to two seconds
# ahead: a sound played before that has passed waits behind it, and Wine, whose clock then says
# the sound is over, stops it before it is heard.
hear_begin() {
  local end=$((SECONDS + 10)) latency
  while :; do
    latency=$(pactl list sinks 2>/dev/null | sed -n 's/^\s*Latency: \([0-9]*\) usec.*/\1/p' | head -1)
    [ -n "$latency" ] && [ "$latency" -le 50000 ] && break
    [ "$SECONDS" -lt "$end" ] ||
      fail "waited 10 s for the sink's latency to fall to the recording's (it is ${latency:-unknown} us)"
    sleep 0.05
  done
  heard_from=$(($(stat -c %s "$work/heard.raw") / 2 * 2))
}
# Waits until a sound after the mark has played as long as the named one ("ok" or "bad") lasts
# and has grown no more while the recording ran on for half a second: a second sound, or a longer
# one, would have been heard by then. Fails after 10 s naming what it waited for, and fails
# unless it was exactly that sound, told apart from the other by its length.
hear_end() {
  local since=$work/heard-since.raw heard after want=$ok_length other=$bad_length
  local end=$((SECONDS + 10))
  [ "$1" = bad ] && want=$bad_length other=$ok_length
  while :; do
    tail -c +$((heard_from + 1)) "$work/heard.raw" >"$since"
    read -r heard after < <(audible_length -t raw -r 22050 -e signed -b 16 -c 1 "$since")
    awk -v h="$heard" -v w="$want" -v a="$after" 'BEGIN { exit !(h >= w - 0.03 && a >= 0.5) }' &&
      break
    [ "$SECONDS" -lt "$end" ] ||
      fail "$2: waited 10 s for $1.wav (${want} s) to be heard and then half a second of silence; heard ${heard} s of sound, then ${after} s of silence"
    sleep 0.1
  done
  awk -v h="$heard" -v w="$want" -v o="$other" 'BEGIN {
    d = h - w; if (d < 0) d = -d; e = h - o; if (e < 0) e = -e; exit !(d < 0.04 && d < e) }' ||
    fail "$2: heard ${heard} s of sound, not $1.wav (${want} s)"
  echo "heard $1.wav on $2: ${heard} s (the file: ${want} s)"
}

# --- a game, played from the folder that holds the sounds ---
cd "$start_dir"
hear_start
"${game[@]}" 2>"$work/game.log" &
game_pid=$!
main=$(wait_window '連勝') || fail "no game window"
[ "$(xdotool getwindowname "$main")" = "ポルネ　　連勝 0" ] || fail "first title: $(xdotool getwindowname "$main")"
read -r gx gy < <(origin "$main" 712 440)
# The board's last pixel row shows green under the bottom row's tiles once the board is drawn.
wait_pixel $((gx + 32 + 300)) $((gy + 32 + 375)) is 0,80,0 || fail "the board was not drawn"
read_board 01-first-board
[ "$tiles" = 144 ] && [ "$selected" = none ] || fail "first board: $tiles tiles, selected $selected"
first_board=$board_rows
read -r hx1 hy1 hx2 hy2 <<<"$hint"
read -r rx ry <<<"$refuse"
[ "$hint" != none ] && [ "$refuse" != none ] || fail "no pair to play on the first board"
echo "first board read: hint $hint, refused with $refuse"

if [ "$quick" = 0 ]; then
  menu_pick 2 02-menu  # "ヒント"
  dialog=$(wait_window '^ヒント$') || fail "no hint dialog"
  read -r dx dy < <(origin "$dialog" 209 184)
  # A dialog can be on the screen before its labels are drawn: read it again until it shows the
  # pair, for up to 20 s.
  end=$((SECONDS + 20))
  while :; do
    shot 03-hint
    shown=$(read_hint_numbers "$shots/03-hint.png" "$dx" "$dy")
    [ "$shown" = "$hint" ] && break
    [ "$SECONDS" -lt "$end" ] ||
      fail "waited 20 s for the hint dialog to show the first removable pair $hint; it shows $shown"
  done
  enter_in "$dialog" "the hint dialog"
  wait_gone '^ヒント$' || fail "Enter did not close the hint dialog"

  # The hint's first tile, then a tile it can never pair with: the refusal sound, and the first
  # tile stays selected.
  click_cell "$hx1" "$hy1"
  hear_begin
  click_cell "$rx" "$ry"
  hear_end bad "a refused pair"
  read_board 04-refused
  [ "$selected" = "$hx1 $hy1" ] || fail "after a refused pair the selection is $selected, not $hx1 $hy1"

  # The hint's second tile completes the pair: the removal sound, and both cells crumble away.
  hear_begin
  click_cell "$hx2" "$hy2"
  hear_end ok "a removed pair"
  pair_gone() { [ "$(cell "$hx1" "$hy1")$(cell "$hx2" "$hy2")" = ".." ]; }
  read_board 05-removed pair_gone "the hinted pair to crumble away"
  [ "$(cell "$hx1" "$hy1")$(cell "$hx2" "$hy2")" = ".." ] || fail "the hinted pair was not removed"
  [ "$tiles" = 142 ] && [ "$selected" = none ] || fail "after removing a pair: $tiles tiles, selected $selected"
  # One comparison of the two boards: a process per cell took minutes on a busy machine.
  changed=$(awk -v a="$hx1 $hy1" -v b="$hx2 $hy2" 'NR == FNR { before[FNR] = $0; next }
    { for (x = 1; x <= 18; x++) {
        if (x " " FNR == a || x " " FNR == b) continue
        if (substr($0, x, 1) != substr(before[FNR], x, 1)) { print x, FNR; exit }
      } }' <(printf '%s\n' "$first_board") <(printf '%s\n' "$board_rows"))
  [ -z "$changed" ] || fail "cell $changed changed with the removal of another pair"

  # Giving up: the removal sound, every tile crumbles, and the no-moves dialog asks.
  hear_begin
  menu_pick 1  # "ギブアップ"
  dialog=$(wait_window '^ポルネ$') || fail "no no-moves dialog after giving up"
  hear_end ok "giving up"
  wait_pixel $((gx + 32 + 5)) $((gy + 32 + 5)) is 0,80,0 || fail "board behind the dialog not empty"
  shot 06-no-moves
  enter_in "$dialog" "the no-moves dialog"  # "もう１回" has the focus
  wait_gone '^ポルネ$' || fail "Enter did not close the no-moves dialog"
  wait_pixel $((gx + 32 + 5)) $((gy + 32 + 5)) not 0,80,0 || fail "no new board after playing again"
  [ "$(xdotool getwindowname "$main")" = "ポルネ　　連勝 0" ] || fail "title after playing again: $(xdotool getwindowname "$main")"
  read_board 07-played-again
  [ "$tiles" = 144 ] || fail "the new deal shows $tiles tiles"

fi

menu_pick 1
dialog=$(wait_window '^ポルネ$') || fail "no dialog after the second give-up"
read -r dx dy < <(origin "$dialog" 231 138)
xdotool mousemove $((dx + 163)) $((dy + 99)) click 1  # "終了"
wait_exit "quitting"
[ "$code" -eq 0 ] || fail "exit code after quitting: $code"
kill "$record_pid" 2>/dev/null || true
record_pid=""
summary="title, board, quit (0)"
[ "$quick" = 0 ] &&
  summary="title, board, hint, refused pair (heard), removed pair (heard), give up (heard), play again, quit (0)"

if [ "$failures" = 1 ]; then
  # Started where a sound cannot be opened: a message box, no game window, exit code 1.
  # ok.wav missing (the second file opened), then bad.wav (the first) not a sound at all.
  mkdir "$work/missing" "$work/garbage"
  cp "$assets/bad.wav" "$work/missing/"
  cp "$assets/ok.wav" "$work/garbage/"
  head -c 4096 /dev/urandom >"$work/garbage/bad.wav"
  failing=("${game[@]}")
  if [ -n "$program" ]; then
    mkdir "$work/program"
    cp "$program" "$work/program/"
    for i in "${!failing[@]}"; do
      [ "${failing[$i]}" = "$program" ] && failing[i]=$work/program/$(basename "$program")
    done
  fi
  number=8
  for case in missing garbage; do
    cd "$work/$case"
    "${failing[@]}" 2>"$work/$case.log" &
    game_pid=$!
    box=$(wait_window '') || fail "no message box with a $case sound file"
    shot "0$number-$case-sound"
    number=$((number + 1))
    if shows_window '連勝'; then fail "a game window appeared with a $case sound file"; fi
    enter_in "$box" "the message box of a $case sound file"
    wait_exit "the message box of a $case sound file was closed"
    [ "$code" -eq 1 ] || fail "exit code with a $case sound file: $code"
  done
  summary+=", missing and garbage sounds (1)"
fi
echo "PASS: $summary; screenshots in $shots"
