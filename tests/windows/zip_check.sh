#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Checks the Windows download and unpacks it: one top folder named as the
# zip, holding exactly each program's .exe, SDL3.dll, LICENSE.txt,
# LICENSE-SDL3.txt and README.txt; the read-me with Windows' line ends only,
# naming each program's file and title line; the licences not empty.
#
#   zip_check.sh <zip> <unpack dir> <program>...
set -euo pipefail
zip=$1 unpacked=$2
shift 2
fail() { echo "FAIL: $(basename "$zip"): $*" >&2; exit 1; }
[ -f "$zip" ] || fail "no such file"
top=$(basename "$zip" .zip)

expected=$(for name in "${@/%/.exe}" SDL3.dll LICENSE.txt LICENSE-SDL3.txt README.txt; do
  echo "$top/$name"
done | sort)
listed=$(cmake -E tar tf "$zip") || fail "not a readable archive"
[ "$(sort <<<"$listed")" = "$expected" ] ||
  fail "holds other files than expected: $(diff <(echo "$expected") <(sort <<<"$listed") | grep '^[<>]' | tr '\n' ' ')"

rm -rf "$unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip") || fail "cannot be unpacked"
readme="$unpacked/$top/README.txt"
lines=$(wc -l <"$readme")
[ "$lines" -gt 5 ] || fail "README.txt has $lines lines"
[ "$(grep -c $'\r$' "$readme")" -eq "$lines" ] || fail "README.txt has a line that does not end in CR LF"
[ "$(tail -c 2 "$readme" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "README.txt does not end in CR LF"
for program in "$@"; do
  grep -q "^$program\.exe - " "$readme" || fail "README.txt names no $program.exe"
done
for license in LICENSE.txt LICENSE-SDL3.txt; do
  grep -qi 'permission is granted' "$unpacked/$top/$license" || fail "$license holds no licence grant"
done
echo "$(basename "$zip"): $(wc -l <<<"$listed") files in $top/, unpacked into $unpacked"
