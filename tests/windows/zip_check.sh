#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Checks the Windows download and unpacks it: one top folder named as the
# zip, holding exactly each program's .exe, SDL3.dll, LICENSE.txt,
# LICENSE-SDL3.txt, NOTICES-SDL3.txt, NOTICES-MinGW-w64.txt and README.txt; the texts with
# Windows' line ends only, each holding what it is there for; the programs and
# SDL3.dll stripped (no symbol table) and with no time of their link in their
# headers.
#
#   zip_check.sh <zip> <unpack dir> <objdump> <program>...
set -euo pipefail
zip=$1 unpacked=$2 objdump=$3
shift 3
fail() { echo "FAIL: $(basename "$zip"): $*" >&2; exit 1; }
[ -f "$zip" ] || fail "no such file"
top=$(basename "$zip" .zip)

# Each text and what a line of it must hold (an extended regular expression,
# case aside).
texts=(
  'LICENSE.txt|permission is granted'
  'LICENSE-SDL3.txt|permission is granted'
  'NOTICES-SDL3.txt|^Files: src/'
  'NOTICES-MinGW-w64.txt|^Files: mingw-w64-libraries/winpthreads/'
  'README.txt|^sdl-trio [0-9.]+ for 64-bit Windows'
)
expected=$(
  for name in "${@/%/.exe}" SDL3.dll "${texts[@]%%|*}"; do echo "$top/$name"; done | sort
)
listed=$(cmake -E tar tf "$zip") || fail "not a readable archive"
[ "$(sort <<<"$listed")" = "$expected" ] ||
  fail "holds other files than expected: $(diff <(echo "$expected") <(sort <<<"$listed") | grep '^[<>]' | tr '\n' ' ')"

rm -rf "$unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip") || fail "cannot be unpacked"
for text in "${texts[@]}"; do
  name=${text%%|*} holds=${text#*|}
  file="$unpacked/$top/$name"
  lines=$(wc -l <"$file")
  [ "$lines" -gt 5 ] || fail "$name has $lines lines"
  [ "$(grep -c $'\r$' "$file")" -eq "$lines" ] || fail "$name has a line that does not end in CR LF"
  [ "$(tail -c 2 "$file" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$name does not end in CR LF"
  grep -Eqi "$holds" "$file" || fail "$name holds no line matching '$holds'"
done
readme="$unpacked/$top/README.txt"
for program in "$@"; do
  grep -q "^$program\.exe - " "$readme" || fail "README.txt names no $program.exe"
done

# A PE file's header: the offset of its signature at 0x3c, the time of its
# link 8 bytes after the signature.
le32() { od -An -t u4 -j "$2" -N 4 "$1" | tr -d ' '; }
for binary in "${@/%/.exe}" SDL3.dll; do
  file="$unpacked/$top/$binary"
  "$objdump" -t "$file" | grep -q '^no symbols$' || fail "$binary keeps its symbol table (not stripped)"
  stamp=$(le32 "$file" $(($(le32 "$file" 60) + 8)))
  [ "$stamp" = 0 ] || fail "$binary is stamped with the time $stamp (the link's or strip's)"
done
echo "$(basename "$zip"): $(wc -l <<<"$listed") files in $top/, unpacked into $unpacked"
