#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Inside a clean root (.ci/fresh-root test): the README's test command RUNS
# times, each run's exit status and time on a line of its own, ending at the
# first failure; with --clang, then the Clang build with warnings as errors
# and clang-tidy, which reuse the packages and the SDL the test command set up.
#
#   .ci/in-root/test.sh SUITE RUNS [--clang]
set -uo pipefail
suite=$1 runs=$2 clang=${3:-}
status=0
for run in $(seq "$runs"); do
  start=$SECONDS
  bash scripts/test || status=$?
  echo "fresh-root: $suite: scripts/test run $run exited $status after $((SECONDS - start)) s"
  [ "$status" -eq 0 ] || exit "$status"
done
if [ "$clang" = --clang ]; then
  for command in "scripts/setup clang" "scripts/tidy"; do
    start=$SECONDS
    # shellcheck disable=SC2086 # the command's words
    bash $command || status=$?
    echo "fresh-root: $suite: $command exited $status after $((SECONDS - start)) s"
  done
fi
exit "$status"
