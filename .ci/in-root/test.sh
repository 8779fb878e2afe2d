#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Inside a clean root (.ci/fresh-root test): the README's test command RUNS
# times, each run's exit status and time on a line of its own, ending at the
# first failure; with --clang, then the Clang build with warnings as errors
# and clang-tidy, which reuse the packages and the SDL the test command set up;
# with --release, then the check that this system's downloads are the same
# from two folders (.ci/in-root/release.sh), which reuses them too.
#
#   .ci/in-root/test.sh SUITE RUNS [--clang] [--release]
set -uo pipefail
suite=$1 runs=$2
shift 2
status=0
for run in $(seq "$runs"); do
  start=$SECONDS
  bash scripts/test || status=$?
  echo "fresh-root: $suite: scripts/test run $run exited $status after $((SECONDS - start)) s"
  [ "$status" -eq 0 ] || exit "$status"
done
commands=()
for option in "$@"; do
  case "$option" in
    --clang) commands+=("scripts/setup clang" "scripts/tidy") ;;
    --release) commands+=(".ci/in-root/release.sh $suite") ;;
  esac
done
if [ ${#commands[@]} -gt 0 ]; then
  for command in "${commands[@]}"; do
    start=$SECONDS
    # shellcheck disable=SC2086 # the command's words
    bash $command || status=$?
    echo "fresh-root: $suite: $command exited $status after $((SECONDS - start)) s"
  done
fi
exit "$status"
