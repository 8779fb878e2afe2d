#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Measures each program's cost per frame against its floor: the same SDL call
# stream replayed bare by frame_replay, straight into an 800x600 window. The
# program is measured in its 800x600 window and again in a scaled one
# (scaledSize), where it draws into its picture and copies that into the
# window. Instructions are counted with valgrind's callgrind, which repeats
# exactly on a busy machine. Each count is taken at two run lengths and the
# difference divided by the extra frames, so start-up and teardown drop out.
#
#   bench/frame_cost.sh [build-dir]      (default: build)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
probe="$build/tests/libsdl_probe.so"
replay="$build/bench/frame_replay"
short=100
long=300
scaledSize=1000x750
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$root/scripts/programs.sh"
mapfile -t programs < <(trio_programs)

# A scripted run per program: fixed keys on fixed frames and a clock that
# advances 16 ms per frame, so gravity and snake steps happen as in play. A
# program without keys here (the viewer) runs without keys.
script_for() {
  local program=$1 f s=""
  case "$program" in
    stackdrop)
      for ((f = 3; f < long + 10; f += 6)); do
        case $(((f / 6) % 6)) in
          0) s+="$f:key:left;" ;; 1) s+="$f:key:up;" ;; 2) s+="$f:key:right;" ;;
          3) s+="$f:key:down;" ;; 4) s+="$f:key:z;" ;; 5) s+="$f:key:space;$f:key:return;" ;;
        esac
      done ;;
    wormtrail)
      for ((f = 5; f < long + 10; f += 40)); do
        s+="$f:key:up;$((f + 10)):key:left;$((f + 20)):key:down;$((f + 30)):key:right;$((f + 30)):key:return;"
      done ;;
  esac
  printf '%s' "$s"
}

# Instructions of one run under callgrind.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 | awk '/Collected :/ { print $NF }'
}

printf '| program | floor instr/frame | 800x600 instr/frame | 800x600 / floor | %s instr/frame | %s / floor |\n' \
  "$scaledSize" "$scaledSize"
printf '|---|---|---|---|---|---|\n'
for program in "${programs[@]}"; do
  binary="$build/$program/$program"
  [ -x "$binary" ] || continue
  script=$(script_for "$program")
  export SDL_VIDEO_DRIVER=dummy PROBE_SCRIPT="$script" PROBE_CLOCK=0 PROBE_TICKS_PER_FRAME=16 LD_PRELOAD="$probe"
  # Record the call stream of the longer run, polls included.
  PROBE_LOG="$work/$program.trace" PROBE_TRACE="0-$long" PROBE_TRACE_POLLS=1 PROBE_MAX_FRAMES=$long "$binary"
  declare -A count=()
  for frames in $short $long; do
    count[program$frames]=$(PROBE_MAX_FRAMES=$frames instructions "$binary")
    count[scaled$frames]=$(PROBE_MAX_FRAMES=$frames PROBE_WINDOW_SIZE=$scaledSize instructions "$binary")
    # The program ends after the frame in which the quit arrives: frames + 1 presents.
    count[floor$frames]=$(instructions "$replay" "$work/$program.trace" $((frames + 1)))
  done
  unset PROBE_SCRIPT LD_PRELOAD
  awk -v p="$program" -v n=$((long - short)) \
      -v ps="${count[program$short]}" -v pl="${count[program$long]}" \
      -v ss="${count[scaled$short]}" -v sl="${count[scaled$long]}" \
      -v fs="${count[floor$short]}" -v fl="${count[floor$long]}" \
      'BEGIN { pp = (pl - ps) / n; sp = (sl - ss) / n; ff = (fl - fs) / n
               printf "| %s | %.0f | %.0f | %.4f | %.0f | %.4f |\n", p, ff, pp, pp / ff, sp, sp / ff }'
done
