#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# SIGINT at a random moment of the first second after the window shows, while
# the window manager may still be placing and decorating it: 20 starts, each
# ending with status 0 and nothing on standard output or error.
#
#   early_interrupt.sh PROGRAM WORKDIR
set -euo pipefail
program=$1
source "$(dirname "$0")/common.sh"
desktop_start "$2"
name=$(basename "$program")

window_visible() {
  xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1
}

for run in $(seq 20); do
  program_start "$program"
  wait_for_program 120 window_visible || fail "$name showed no window within 120 s (run $run)"
  delay_ms=$((RANDOM % 1000))
  sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
  kill -INT "$program_pid"
  wait_for_exit 60
  [ "$exit_status" -eq 0 ] || fail "$name after SIGINT ${delay_ms} ms after its window showed: status $exit_status" \
    "$(cat "$work/$name.err")"
  [ ! -s "$work/$name.out" ] || fail "$name wrote to standard output (run $run): $(cat "$work/$name.out")"
  [ ! -s "$work/$name.err" ] || fail "$name wrote to standard error (run $run): $(cat "$work/$name.err")"
done
echo "$name: SIGINT at 20 random moments of the first second after the window showed, status 0 each time"
