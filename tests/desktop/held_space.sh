#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Space held down in stackdrop, with the X server's own auto-repeat: the
# repeats hard-drop piece after piece until the well is full, and the
# game-over title with the final score then stays up, however long Space is
# held and after it is let go, until a fresh press starts a new game.
#
#   held_space.sh STACKDROP WORKDIR
set -euo pipefail
program=$1
source "$(dirname "$0")/common.sh"
desktop_start "$2"
fresh='^Stackdrop - Score: 0 - Lines: 0 - Level: 0$'
over='^Stackdrop - Score: [0-9]+ - Game Over \(R to restart\)$'

# Repeats after 250 ms, 30 a second: a full well within a few seconds.
xset r on
xset r rate 250 30
program_start "$program"
window_of_program
xdotool windowactivate --sync "$window"
wait_for_title "$fresh" 60 >/dev/null

xdotool keydown space
# One press drops one piece: only repeats can fill the well.
final=$(wait_for_title "$over" 60)
sleep 1.5
held=$(xdotool getwindowname "$window")
xdotool keyup space
[ "$held" = "$final" ] || fail "with Space still held the title went from \"$final\" to \"$held\""
sleep 0.5
[ "$(xdotool getwindowname "$window")" = "$final" ] || fail "the final title did not stay after Space was let go"

xdotool key space
wait_for_title "$fresh" 30 >/dev/null
xdotool key Escape
wait_for_exit 60
[ "$exit_status" -eq 0 ] || fail "stackdrop exited with status $exit_status"
echo "stackdrop: held Space ended the game; \"$final\" stayed until a fresh press"
