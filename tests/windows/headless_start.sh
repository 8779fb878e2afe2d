#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Starts a Windows program under Wine without a display, twice:
#  - with SDL's dummy video driver: it must still be running, silent on
#    standard output and error, after 3 seconds (then it is stopped);
#  - with SDL_VIDEO_DRIVER=no-such-driver: it must write exactly one line,
#    "SDL_Init failed: " and SDL's error text, ending in a line-feed without a
#    carriage return, on standard output, nothing on standard error, and exit
#    with status 1.
#
#   headless_start.sh <wine prefix> <program.exe> <work dir>
set -euo pipefail
wineprefix=$1 program=$2 work=$3
wine_run="$(dirname "${BASH_SOURCE[0]}")/wine.sh"
name=$(basename "$program" .exe)
fail() { echo "FAIL: $name: $*" >&2; exit 1; }
mkdir -p "$work"
out="$work/$name.out" err="$work/$name.err"

SDL_VIDEO_DRIVER=dummy "$wine_run" "$wineprefix" "$program" >"$out" 2>"$err" </dev/null &
pid=$!
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
  status=0
  wait "$pid" || status=$?
  fail "ended by itself with status $status: $(head -c 300 "$out" "$err")"
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
[ ! -s "$out" ] || fail "wrote to standard output: $(head -c 300 "$out")"
[ ! -s "$err" ] || fail "wrote to standard error: $(head -c 300 "$err")"

status=0
SDL_VIDEO_DRIVER=no-such-driver "$wine_run" "$wineprefix" "$program" >"$out" 2>"$err" </dev/null || status=$?
[ "$status" -eq 1 ] || fail "exit status $status with no usable video driver, not 1"
[ ! -s "$err" ] || fail "wrote to standard error: $(head -c 300 "$err")"
[ "$(wc -l <"$out")" -eq 1 ] || fail "wrote $(wc -l <"$out") lines, not one: $(head -c 300 "$out")"
[ "$(tail -c 1 "$out" | od -An -c | tr -d ' ')" = '\n' ] || fail "the line does not end in a line-feed"
! grep -q $'\r' "$out" || fail "the line has a carriage return"
grep -Eq '^SDL_Init failed: .+$' "$out" || fail "unexpected line: $(cat "$out")"
echo "$name: ran 3 s headless, silent; without a video driver: $(cat "$out")"
