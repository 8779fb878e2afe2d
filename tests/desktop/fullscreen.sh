#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The window manager takes a program's window into fullscreen and back
# (wmctrl, as a desktop's fullscreen key does). In fullscreen the 800x600
# picture fills the 1024x768 screen, scaled by 1.28; back in the window it is
# the whole 800x600 picture again, not a part of a screen-sized one.
#
#   fullscreen.sh PROGRAM WORKDIR
set -euo pipefail
program=$1
source "$(dirname "$0")/common.sh"
desktop_start "$2"
name=$(basename "$program")

# Points of each program's picture that never change, in the window and in
# fullscreen (window point x 1.28, rounded into the same square): corners of
# the board, the well's border, the snake grid's cell corners (which no snake
# or food square covers).
case "$name" in
  tilepane)
    windowed=("25,25=240,240,240" "75,25=110,110,110" "25,75=110,110,110" "775,575=240,240,240"
      "799,0=110,110,110" "0,599=110,110,110" "425,325=240,240,240")
    full=("32,32=240,240,240" "96,32=110,110,110" "32,96=110,110,110" "1023,767=240,240,240"
      "1023,0=110,110,110" "0,767=110,110,110" "544,416=240,240,240") ;;
  stackdrop)
    windowed=("0,0=16,16,16" "799,599=16,16,16" "100,590=16,16,16" "249,300=90,90,90" "551,300=90,90,90"
      "249,599=90,90,90" "250,0=22,22,22" "280,0=30,30,30")
    full=("0,0=16,16,16" "1023,767=16,16,16" "128,755=16,16,16" "318,384=90,90,90" "705,384=90,90,90"
      "318,767=90,90,90" "320,0=22,22,22" "358,0=30,30,30") ;;
  wormtrail)
    windowed=("0,0=24,24,24" "20,0=30,30,30" "0,20=30,30,30" "799,599=24,24,24" "780,580=24,24,24"
      "799,0=30,30,30" "0,599=30,30,30" "400,300=30,30,30")
    full=("0,0=24,24,24" "128,0=30,30,30" "0,128=30,30,30" "1023,767=24,24,24" "1023,0=30,30,30"
      "0,767=30,30,30" "512,384=30,30,30" "640,640=24,24,24") ;;
  *) fail "no pictures known for $name" ;;
esac

# Screenshots of the window until it has the size and the picture expected:
# a new size and the frames drawn for it take a moment, longer on a busy
# machine.
expect_picture() {
  local shot="$work/$name-$1.png" size=$2 problem=""
  shift 2
  wait_until 10 shows_picture "$@" || fail "$problem"
}

# Whether the window's screenshot, $shot, has $size and the points; $problem
# says what differs.
shows_picture() {
  if ! import -display "$DISPLAY" -window "$window" "$shot" 2>/dev/null; then
    problem="no screenshot of the window"
  elif [ "$(identify -format '%wx%h' "$shot")" != "$size" ]; then
    problem="the window is $(identify -format '%wx%h' "$shot"), expected $size"
  else
    problem=$(check_pixels "$shot" "$@")
  fi
}

program_start "$program"
window_of_program
expect_picture before 800x600 "${windowed[@]}"
wmctrl -ir "$window" -b add,fullscreen
expect_picture fullscreen 1024x768 "${full[@]}"
wmctrl -ir "$window" -b remove,fullscreen
expect_picture after 800x600 "${windowed[@]}"
# Frames go on at the window's size: the same picture a moment later.
sleep 0.5
expect_picture after 800x600 "${windowed[@]}"

kill -TERM "$program_pid"
wait_for_exit 60
[ "$exit_status" -eq 0 ] || fail "$name exited with status $exit_status"
echo "$name: the whole picture before, in and after fullscreen; screenshots in $work"
