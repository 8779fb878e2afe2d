#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Start-up failures with the standard streams closed or going into a pipe
# whose reader has gone (as after `| head -c0`): the program ends with status
# 1 at once, never hanging on the display connection and never killed by
# SIGPIPE. A program started with its streams closed runs with /dev/null in
# their place.
#
#   closed_output.sh STACKDROP PROBE_LIBRARY WORKDIR
set -euo pipefail
program=$1
probe=$2
source "$(dirname "$0")/common.sh"
desktop_start "$3"
out=$work/failure.out
renderer_line='^SDL_CreateRenderer failed: .+$'

# Started as a terminal starts it (SIGPIPE not ignored), with a display but no
# such renderer: the failure comes after the display connection is open.
failing=(env --default-signal=PIPE "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  SDL_VIDEO_DRIVER=x11 SDL_RENDER_DRIVER=no-such-renderer "$program")

expect_status() {
  wait_for_exit 60
  [ "$exit_status" -eq "$2" ] || fail "$1: status $exit_status, expected $2"
}

expect_line() {
  [ "$(wc -l <"$out")" -eq 1 ] && grep -Eq "$2" "$out" || fail "$1: standard output is \"$(cat "$out")\""
}

"${failing[@]}" >&- &
program_pid=$!
expect_status "standard output closed" 1

"${failing[@]}" <&- >&- 2>&- &
program_pid=$!
expect_status "all three streams closed" 1

"${failing[@]}" >"$out" 2>&- &
program_pid=$!
expect_status "standard error closed" 1
expect_line "standard error closed" "$renderer_line"

"${failing[@]}" <&- >"$out" &
program_pid=$!
expect_status "standard input closed" 1
expect_line "standard input closed" "$renderer_line"

# A pipe with no reader left: a write into it raises SIGPIPE, as the shell's
# own check shows first.
mkfifo "$work/pipe"
exec 5<>"$work/pipe" # a reader for a moment, so that opening the writer does not block
exec 4>"$work/pipe"
exec 5<&-
status=0
env --default-signal=PIPE sh -c 'echo line' >&4 || status=$?
[ "$status" -eq 141 ] || fail "the pipe without a reader gave status $status to a shell, not 141 (SIGPIPE)"

"${failing[@]}" >&4 &
program_pid=$!
expect_status "renderer failure into a pipe without a reader" 1

env --default-signal=PIPE SDL_VIDEO_DRIVER=no-such-driver "$program" >&4 &
program_pid=$!
expect_status "SDL_Init failure into a pipe without a reader" 1

env --default-signal=PIPE SDL_VIDEO_DRIVER=dummy LD_PRELOAD="$probe" PROBE_RANDOM=fail \
  "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:detect_leaks=0" "$program" >"$out" 2>&4 &
program_pid=$!
expect_status "random source failure into a pipe without a reader" 1
exec 4>&-

# Running with all three closed: /dev/null stands in for each, and the
# display connection has a number of its own.
env --default-signal=INT "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEO_DRIVER=x11 \
  "$program" <&- >&- 2>&- &
program_pid=$!
window_of_program
for fd in 0 1 2; do
  target=$(readlink "/proc/$program_pid/fd/$fd") || fail "the running program has no fd $fd"
  [ "$target" = /dev/null ] || fail "the running program's fd $fd is $target, not /dev/null"
done
kill -TERM "$program_pid"
expect_status "running with the streams closed, then SIGTERM" 0
echo "$(basename "$program"): start-up failures with closed streams or a reader gone exit 1; closed streams are /dev/null"
