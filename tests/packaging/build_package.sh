#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Builds the Debian package of this build tree with CPack into <out dir>, for
# the package tests that follow it.
#
#   build_package.sh <build dir> <out dir>
set -euo pipefail
build=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
if ! cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  echo "FAIL: cpack failed" >&2
  exit 1
fi
ls "$out"/*.deb
