#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# tilepane on an X server without a window manager: its 800x600 window shows
# the board, and Escape typed through XTEST ends it with status 0.
#
#   bare_x_server.sh TILEPANE WORKDIR
set -euo pipefail
program=$1
source "$(dirname "$0")/common.sh"
x_server_start "$2"
name=$(basename "$program")
board=("25,25=240,240,240" "75,25=110,110,110" "25,75=110,110,110" "775,575=240,240,240" "799,0=110,110,110"
  "0,599=110,110,110")

program_start "$program"
# The window may show before its first frame: screenshots until one shows the
# board.
shot="$work/$name.png"
problem="no window of the program"
shows_board() {
  window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | tail -n 1) || true
  [ -n "$window" ] && import -window "$window" "$shot" 2>/dev/null && problem=$(check_pixels "$shot" "${board[@]}")
}
wait_for_program 120 shows_board || fail "$problem"
geometry=$(xdotool getwindowgeometry "$window")
grep -q 'Geometry: 800x600' <<<"$geometry" || fail "the window is not 800x600: $geometry"

# Without a window manager the keyboard focus follows the pointer.
xdotool mousemove --window "$window" 400 300
xdotool key Escape
wait_for_exit 60
[ "$exit_status" -eq 0 ] || fail "$name exited with status $exit_status after Escape"
echo "$name without a window manager: the board in an 800x600 window, status 0 after Escape"
