#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The window on an X screen whose desktop asks for larger content, as a
# desktop set to 192 dpi does through Xft.dpi in the resource database (or
# SDL's own SDL_VIDEO_X11_SCALING_FACTOR): the window opens at 800x600 times
# the scale in pixels, and the whole board fills it, scaled by a whole number
# with nearest sampling, so that exactly half its pixels are light and half
# dark, with no bar and no blended edge. At 96 dpi it opens at 800x600.
#
#   hidpi.sh TILEPANE WORKDIR
set -euo pipefail
program=$1
source "$(dirname "$0")/common.sh"
desktop_start "$2" 3200x2400x24

# Resource database, SDL's variable, the window's size in pixels.
cases=(
  "96 - 800x600"
  "192 - 1600x1200"
  "144 - 1200x900"
  "96 SDL_VIDEO_X11_SCALING_FACTOR=2 1600x1200"
)

shot_size() {
  import -display "$DISPLAY" -window "$window" "$shot" 2>/dev/null && [ "$(identify -format '%wx%h' "$shot")" = "$size" ]
}

shows_whole_board() {
  import -display "$DISPLAY" -window "$window" "$shot" 2>/dev/null && [ "$(colour_counts "$shot")" = "$expected" ]
}

# The colours of the screenshot and their pixel counts, "count r,g,b" a line.
colour_counts() {
  convert "$1" -depth 8 -format '%c' histogram:info: |
    sed -n 's/^ *\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2,\3,\4/p' | sort
}

for entry in "${cases[@]}"; do
  read -r dpi variable size <<<"$entry"
  printf 'Xft.dpi: %s\n' "$dpi" | xrdb -merge
  env=()
  label="${dpi} dpi"
  [ "$variable" = - ] || { env=("$variable"); label+=" with $variable"; }
  program_start "$program" "${env[@]}"
  window_of_program
  shot="$work/tilepane-$dpi-${variable//[^A-Za-z0-9]/_}.png"
  wait_until 60 shot_size ||
    fail "at $label the window is $(identify -format '%wx%h' "$shot" 2>&1), expected $size"
  half=$((${size%x*} * ${size#*x} / 2))
  expected=$(printf '%s 110,110,110\n%s 240,240,240\n' "$half" "$half" | sort)
  # A frame at the new size can come a moment after the window has it.
  if ! wait_until 60 shows_whole_board; then
    fail "at $label, $size: the window's colours are $(colour_counts "$shot" | head -n 5 | tr '\n' ';'), expected $half pixels each of 110,110,110 and 240,240,240"
  fi
  kill -TERM "$program_pid"
  wait_for_exit 60
  [ "$exit_status" -eq 0 ] || fail "at $label the program exited with status $exit_status"
  echo "$label: the window is $size and shows the whole board"
done
