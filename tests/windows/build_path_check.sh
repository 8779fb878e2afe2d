#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Checks that no program or library of a download (the unpacked Windows zip,
# the installed web site) names a folder of the machine that built it: none
# of the given folders (the checkout, the build folder, the folder of SDL's
# prefix), nor the source or build folder of any SDL that scripts/lib/sdl.sh
# built, wherever that was. Such a path would make each build differ by
# where it was made.
#
#   build_path_check.sh <download folder> <folder>...
set -euo pipefail
download=$1
shift
fail() { echo "FAIL: $*" >&2; exit 1; }
patterns=("$@" /sdl-source/ /sdl-build-)
mapfile -t binaries < <(find "$download" -type f \( -name '*.exe' -o -name '*.dll' -o -name '*.wasm' -o -name '*.js' \) | sort)
[ ${#binaries[@]} -gt 0 ] || fail "$download holds no .exe, .dll, .wasm or .js"
for binary in "${binaries[@]}"; do
  found=$(strings -a "$binary" | grep -F "${patterns[@]/#/-e}" | head -n 3 || true)
  [ -z "$found" ] || fail "${binary#"$download/"} names a build folder: $found"
done
echo "$download: ${#binaries[@]} files, none naming ${patterns[*]}"
