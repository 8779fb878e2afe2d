#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Runs each desktop test RUNS times on a busy machine (compiler loops beside
# the tests, one per core by default) and prints a table of failures per
# test; the output of every failed run is kept in the build folder's
# desktop-repeat/. Not part of scripts/test: it takes as long as RUNS times
# the desktop tests.
#
#   tests/desktop/repeat.sh BUILD_DIR [RUNS] [REGEX] [LOOPS]
#
# BUILD_DIR is a configured and built build folder (build/ or
# build-sanitize/); RUNS defaults to 20; REGEX picks tests among the desktop
# tests (default: all); LOOPS is the number of compiler loops (default: the
# number of cores; fewer when other work, such as a second copy of this
# script, already keeps the machine busy).
set -uo pipefail
build=${1:?usage: repeat.sh BUILD_DIR [RUNS] [REGEX] [LOOPS]}
runs=${2:-20}
regex=${3:-.}
loops=${4:-$(nproc)}
root=$(cd "$(dirname "$0")/../.." && pwd)
logs="$build/desktop-repeat"
rm -rf "$logs"
mkdir -p "$logs"

mapfile -t tests < <(ctest --test-dir "$build" -N -R '^desktop_' | awk '$1 == "Test" && $2 ~ /^#/ { print $3 }' | grep -E -- "$regex")
[ ${#tests[@]} -gt 0 ] || { echo "repeat: no desktop tests in $build match $regex" >&2; exit 2; }

load_pids=()
stop_load() {
  local pid
  for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop_load EXIT
for _ in $(seq "$loops"); do
  (while :; do c++ -std=c++20 -O2 -I "$root" -c "$root/stackdrop/rules.cpp" -o /dev/null; done) &
  load_pids+=($!)
done

declare -A failures
start=$SECONDS
for run in $(seq "$runs"); do
  for test in "${tests[@]}"; do
    if ! ctest --test-dir "$build" -R "^$test\$" --output-on-failure >"$logs/$test.$run.log" 2>&1; then
      failures[$test]=$((${failures[$test]:-0} + 1))
      echo "repeat: $test failed in run $run; see $logs/$test.$run.log"
    else
      rm -f "$logs/$test.$run.log"
    fi
  done
  echo "repeat: run $run of $runs done after $((SECONDS - start)) s"
done

total=0
printf '%-36s %5s %9s\n' test runs failures
for test in "${tests[@]}"; do
  printf '%-36s %5d %9d\n' "$test" "$runs" "${failures[$test]:-0}"
  total=$((total + ${failures[$test]:-0}))
done
[ "$total" -eq 0 ]
