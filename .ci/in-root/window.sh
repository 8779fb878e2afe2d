#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Inside a clean root (.ci/fresh-root window): the README's run command twice
# on the given X display, each start and end marked for the caller outside,
# which finds the window and ends it with Escape.
#
#   .ci/in-root/window.sh DISPLAY PROGRAM
set -uo pipefail
display=$1 program=$2
for run in 1 2; do
  echo "fresh-root: start $run $(date +%s.%N)"
  status=0
  DISPLAY=$display bash scripts/run "$program" || status=$?
  echo "fresh-root: end $run $status"
  [ "$status" -eq 0 ] || exit "$status"
done
