#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The ways a desktop ends a program: the window manager's close (wmctrl -c,
# as the title bar's close button does), SIGINT (Ctrl+C in the terminal that
# started it) and SIGTERM (a session's end). Each ends it with status 0 and
# nothing on standard output or error.
#
#   quit.sh PROGRAM WORKDIR
set -euo pipefail
program=$1
source "$(dirname "$0")/common.sh"
desktop_start "$2"
name=$(basename "$program")

for way in close INT TERM; do
  program_start "$program"
  window_of_program
  sleep 0.3  # some frames
  case "$way" in
    close) wmctrl -ic "$window" ;;
    *) kill -"$way" "$program_pid" ;;
  esac
  wait_for_exit 60
  [ "$exit_status" -eq 0 ] || fail "$name after $way: status $exit_status"
  [ ! -s "$work/$name.out" ] || fail "$name after $way wrote to standard output: $(cat "$work/$name.out")"
  [ ! -s "$work/$name.err" ] || fail "$name after $way wrote to standard error: $(cat "$work/$name.err")"
done
echo "$name: the window manager's close, SIGINT and SIGTERM each ended it with status 0"
