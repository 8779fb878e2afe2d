#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The whole picture at window sizes that scale it by no whole number, with
# SDL's software renderer and with its OpenGL renderer (GLX on Xvfb, Mesa's
# llvmpipe): the window manager resizes the window, and every pixel of a
# screenshot is checked against a screenshot of the same run at 800x600
# (picture_check). Drawing each square scaled on its own leaves seams, rows
# and columns of the colour between squares, that this finds.
#
# The probe freezes the program's clock, so that the games' pictures stand
# still (the piece does not fall, the snake does not move) while the real
# program runs on, drawing frames at every size.
#
#   scaled_picture.sh PROGRAM PROBE_LIBRARY PICTURE_CHECK WORKDIR
set -euo pipefail
program=$1
probe=$2
picture_check=$3
source "$(dirname "$0")/common.sh"
# Room for the widest window, 1280 pixels, with the window manager's frame.
desktop_start "$4" 1600x1200x24
name=$(basename "$program")

# The last goes back to 800x600, where frames are drawn straight into the
# window again.
sizes=(1000x700 1280x701 333x250 800x600)

# Screenshots of the window, as PPM for picture_check, until one has the size
# expected and the next is the same: the frame for the new size is drawn.
settled_shot() {
  local shot=$1 size=$2 problem="no screenshot of the window"
  wait_until 15 shot_settled || fail "$problem"
}

# Whether a screenshot of $size taken now is the same as the last one, a
# quarter of a second before; $problem says why not.
shot_settled() {
  sleep 0.25
  if ! import -display "$DISPLAY" -window "$window" "$shot.png" 2>/dev/null; then
    problem="no screenshot of the window"
  elif [ "$(identify -format '%wx%h' "$shot.png")" != "$size" ]; then
    problem="the window is $(identify -format '%wx%h' "$shot.png"), expected $size"
  else
    convert "$shot.png" -depth 8 "ppm:$shot.ppm.new"
    if [ -f "$shot.ppm" ] && cmp -s "$shot.ppm" "$shot.ppm.new"; then
      rm "$shot.ppm.new"
      return 0
    fi
    mv "$shot.ppm.new" "$shot.ppm"
    problem="the picture at $size did not settle"
  fi
  return 1
}

failures=()
for driver in software opengl; do
  log="$work/$name-$driver.log"
  # In a sanitizer build the preloaded probe comes before the sanitizer's
  # runtime, which it then has to accept.
  program_start "$program" LD_PRELOAD="$probe" PROBE_LOG="$log" PROBE_CLOCK=1000 SDL_RENDER_DRIVER="$driver" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:detect_leaks=0"
  window_of_program
  # SDL does not fall back from a renderer that SDL_RENDER_DRIVER names, and the
  # probe names the one created.
  grep -qx "driver $driver" "$log" || fail "$name asked for $driver runs on: $(grep '^driver ' "$log" || echo none)"
  picture="$work/$name-$driver-800x600"
  settled_shot "$picture" 800x600
  for size in "${sizes[@]}"; do
    xdotool windowsize "$window" "${size%x*}" "${size#*x}"
    shot="$work/$name-$driver-$size"
    settled_shot "$shot" "$size"
    if result=$("$picture_check" "$picture.ppm" "$shot.ppm"); then
      echo "$name, $driver: $result"
    else
      failures+=("$driver $result")
    fi
  done
  kill -TERM "$program_pid"
  wait_for_exit 60
  [ "$exit_status" -eq 0 ] || fail "$name with $driver exited with status $exit_status"
done
if [ "${#failures[@]}" -gt 0 ]; then
  printf '%s\n' "${failures[@]}" >&2
  fail "$name: the scaled picture differs from the 800x600 one (${#failures[@]} of $((2 * ${#sizes[@]})) sizes); screenshots in $work"
fi
echo "$name: the whole picture at ${sizes[*]} with both renderers; screenshots in $work"
