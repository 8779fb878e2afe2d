#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# An X server with 8 bits per pixel, which SDL cannot use: the program ends
# at start-up with the "SDL_Init failed: " line and status 1, not with a
# crash in SDL's clean-up. Registered only where the build uses the SDL that
# the set-up builds and patches.
#
#   eight_bit_display.sh PROGRAM WORKDIR
set -euo pipefail
program=$1
source "$(dirname "$0")/common.sh"
x_server_start "$2" 1024x768x8
name=$(basename "$program")

program_start "$program"
wait_for_exit 60
[ "$exit_status" -eq 1 ] || fail "$name on an 8-bit display: status $exit_status, expected 1"
[ "$(wc -l <"$work/$name.out")" -eq 1 ] && grep -q '^SDL_Init failed: ' "$work/$name.out" ||
  fail "$name on an 8-bit display wrote \"$(cat "$work/$name.out")\""
echo "$name on an 8-bit display: $(cat "$work/$name.out"), status 1"
