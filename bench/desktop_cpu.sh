#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# What a desktop launch costs: processor time (percent of one core, all of
# the program's threads) and frames per second of each program in an X
# server (Xvfb) with a window manager (openbox), started as from a command
# line and as the desktop entries start it (SDL_RENDER_VSYNC=1), with its
# window shown and minimised. Frames are counted by the test library
# preloaded into the program; processor time comes from /proc.
#
#   bench/desktop_cpu.sh [build-dir] [seconds per reading]     (default: build, 5)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-5}
probe="$build/tests/libsdl_probe.so"
source "$root/tests/desktop/common.sh"
source "$root/scripts/programs.sh"
mapfile -t programs < <(trio_programs)
desktop_start "$(mktemp -d)"
trap 'desktop_cleanup; rm -rf "$work"' EXIT
ticks_per_second=$(getconf CLK_TCK)

# user + system ticks of the process, all threads
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }
presents() { tail -n 20 "$work/probe.log" | awk '$1 == "present" { n = $2 } END { print n + 0 }'; }

# One reading: "cpu% fps" over $seconds.
reading() {
  local t0 c0 p0 t1 c1 p1
  t0=$(date +%s.%N) c0=$(cpu_ticks) p0=$(presents)
  sleep "$seconds"
  t1=$(date +%s.%N) c1=$(cpu_ticks) p1=$(presents)
  awk -v t0="$t0" -v t1="$t1" -v c=$((c1 - c0)) -v p=$((p1 - p0)) -v hz="$ticks_per_second" \
    'BEGIN { t = t1 - t0; printf "%.0f%% | %.0f", 100 * c / hz / t, p / t }'
}

printf '| program | started | shown: CPU | shown: frames/s | minimised: CPU | minimised: frames/s |\n'
printf '|---|---|---|---|---|---|\n'
for program in "${programs[@]}"; do
  for vsync in "" 1; do
    rm -f "$work/probe.log"
    program_start "$build/$program/$program" LD_PRELOAD="$probe" PROBE_LOG="$work/probe.log" \
      ${vsync:+SDL_RENDER_VSYNC=$vsync}
    window_of_program
    sleep 1
    shown=$(reading)
    xdotool windowminimize --sync "$window"
    sleep 1
    minimised=$(reading)
    kill -TERM "$program_pid"
    wait_for_exit 10
    started="command line"
    [ -z "$vsync" ] || started="desktop entry (SDL_RENDER_VSYNC=1)"
    printf '| %s | %s | %s | %s |\n' "$program" "$started" "$shown" "$minimised"
  done
done
