#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# A program on Wayland: a headless weston (which draws no title bars of its
# own), the program with SDL_VIDEO_DRIVER=wayland and no X display. It shows
# its window with libdecor's title bar (a frame of subsurfaces around the
# window) titled with its caption, presents frames, and ends on SIGTERM with
# status 0, and with status 1 when the compositor goes away. On an output at
# scale 2 the window's buffers have twice its 800x600 in pixels, so the
# compositor shows them as they are instead of scaling a small one up. The client's side
# of the protocol (WAYLAND_DEBUG) shows all this; objects are written name@id
# up to libwayland 1.21 (Debian 12), name#id later.
#
#   wayland.sh PROGRAM CAPTION WORKDIR
set -euo pipefail
program=$1
caption=$2
source "$(dirname "$0")/common.sh"
work=$3
rm -rf "$work"
mkdir -p "$work"
name=$(basename "$program")
unset DISPLAY

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
socket=trio-$name
# Weston 10 names its backends by file; later ones by name, the file name
# still understood only by some.
backend=headless
weston --help 2>&1 | grep -q 'headless-backend.so' && backend=headless-backend.so
weston_start() {
  rm -f "$XDG_RUNTIME_DIR/$socket"
  weston --backend="$backend" --socket="$socket" --idle-time=0 --no-config "$@" >"$work/weston.log" 2>&1 &
  weston_pid=$!
  desktop_pids+=("$weston_pid")
  wait_until 60 test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston did not start: $(cat "$work/weston.log")"
}

# Starts the program, with VAR=value settings added, and waits for frames:
# buffers attached and committed to the window's surface.
protocol=$work/$name.wayland
start_with_frames() {
  env --default-signal=INT,PIPE "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" WAYLAND_DISPLAY="$socket" \
    SDL_VIDEO_DRIVER=wayland WAYLAND_DEBUG=client "$@" "$program" >"$work/$name.out" 2>"$protocol" &
  program_pid=$!
  frames=0
  wait_for_program 120 ten_frames || fail "$frames frames in 120 s; the program's side: $(tail -n 5 "$protocol")"
}

ten_frames() {
  frames=$(grep -c 'wl_surface[@#][0-9]*\.attach(wl_buffer' "$protocol" || true)
  [ "$frames" -ge 10 ]
}

weston_start
start_with_frames
kill -TERM "$program_pid"
wait_for_exit 60
[ "$exit_status" -eq 0 ] || fail "$name exited with status $exit_status"
[ ! -s "$work/$name.out" ] || fail "$name wrote to standard output: $(cat "$work/$name.out")"

grep -q 'xdg_toplevel[@#][0-9]*\.set_title("'"$caption" "$protocol" || fail "no title starting \"$caption\" was set"
grep -q 'wl_subcompositor[@#][0-9]*\.get_subsurface' "$protocol" ||
  fail "no title bar: libdecor made no frame around the window"

# A compositor that goes away is a lost display, not a quit.
start_with_frames
kill -KILL "$weston_pid"
wait_for_exit 60
[ "$exit_status" -eq 1 ] || fail "$name exited with status $exit_status when the compositor went away"
# SDL's software renderer hands the compositor shared-memory buffers, whose
# size the protocol shows: the window's are 800x600 at scale 1 and 1600x1200
# at scale 2.
for scale in 1 2; do
  size="$((800 * scale)), $((600 * scale))"
  weston_start --scale="$scale"
  start_with_frames SDL_RENDER_DRIVER=software
  grep -q "create_buffer(new id wl_buffer[@#][0-9]*, 0, $size," "$protocol" ||
    fail "at scale $scale no window buffer of ${size/, /x}; the buffers: $(grep -o 'create_buffer([^)]*)' "$protocol" |
      sort -u | tr '\n' ' ')"
  kill -TERM "$program_pid"
  wait_for_exit 60
  [ "$exit_status" -eq 0 ] || fail "$name at scale $scale exited with status $exit_status"
  kill "$weston_pid"
  wait "$weston_pid" 2>/dev/null || true
done
echo "$name on Wayland: $frames frames or more, a title bar, status 0 after SIGTERM, 1 when the compositor went away;"
echo "window buffers of 800x600 at scale 1 and 1600x1200 at scale 2"
