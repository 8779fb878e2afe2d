#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# A window manager that never shows the window (openbox stopped with SIGSTOP
# while the program starts) cannot leave the program stuck: SIGTERM and
# SIGINT while it waits end it with status 0 and no output, and when nothing
# ends it, it gives up on the window with one line on standard output and
# status 1. With the window manager running again, a new start shows its
# window.
#
#   stopped_wm.sh PROGRAM WORKDIR
set -euo pipefail
program=$1
source "$(dirname "$0")/common.sh"
desktop_start "$2"
name=$(basename "$program")

# The program's window exists (unmapped) once its window is created; the
# shell's own handlers cover everything from then until the window shows.
wait_for_created_window() {
  wait_for_program 120 window_created || fail "$name created no window within 120 s"
}

window_created() {
  xdotool search --pid "$program_pid" >/dev/null 2>&1
}

kill -STOP "$wm_pid"
for way in TERM INT; do
  program_start "$program"
  wait_for_created_window
  kill -"$way" "$program_pid"
  wait_for_exit 60
  [ "$exit_status" -eq 0 ] || fail "$name after SIG$way while waiting for its window: status $exit_status"
  [ ! -s "$work/$name.out" ] || fail "$name after SIG$way wrote: $(cat "$work/$name.out")"
done

program_start "$program"
wait_for_created_window
wait_for_exit 120
[ "$exit_status" -eq 1 ] || fail "$name never shown: status $exit_status"
line="SDL_ShowWindow failed: the window system did not show the window within 10 s"
[ "$(cat "$work/$name.out")" = "$line" ] || fail "$name never shown wrote \"$(cat "$work/$name.out")\""

kill -CONT "$wm_pid"
program_start "$program"
window_of_program
kill -TERM "$program_pid"
wait_for_exit 60
[ "$exit_status" -eq 0 ] || fail "$name after openbox went on: status $exit_status"
echo "$name: SIGTERM and SIGINT ended it while openbox was stopped, a window never shown ended it with" \
  "status 1, and once openbox went on its window showed"
