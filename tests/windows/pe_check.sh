#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Checks a Windows program's file: a 64-bit console (CUI) program, not a GUI
# one; it needs no DLL but SDL3.dll and DLLs that come with Windows (the MinGW
# runtime is linked in); and, for a game, it takes its seed from
# BCryptGenRandom in bcrypt.dll.
#
#   pe_check.sh <objdump> <program.exe> <seeds: yes|no> <wine prefix>
set -euo pipefail
objdump=$1 program=$2 seeds=$3 wineprefix=$4
name=$(basename "$program")
fail() { echo "FAIL: $name: $*" >&2; exit 1; }

dump=$("$objdump" -p "$program") || fail "objdump cannot read it"
grep -q '^architecture: i386:x86-64' <<<"$("$objdump" -f "$program")" || fail "not a 64-bit x86 program"
grep -Eq '^Subsystem[[:space:]]+00000003[[:space:]]+\(Windows CUI\)$' <<<"$dump" ||
  fail "not a console program: $(grep '^Subsystem' <<<"$dump")"

# Imports as "dll function" lines, the DLL names in lower case. The function
# name is the last column: binutils 2.44 shows an ordinal column before the
# hint that 2.40 does not.
imports=$(awk '/DLL Name:/ { dll = tolower($3); print dll; next }
               dll != "" && $1 ~ /^[0-9a-f]+$/ && NF >= 3 { print dll, $NF }
               /^$/ { dll = "" }' <<<"$dump")
dlls=$(awk 'NF == 1' <<<"$imports" | sort -u)
grep -qx 'sdl3.dll' <<<"$dlls" || fail "does not import SDL3.dll"
system32="$wineprefix/drive_c/windows/system32"
for dll in $dlls; do
  [ "$dll" = sdl3.dll ] && continue
  [ -e "$system32/$dll" ] || fail "imports $dll, which is neither SDL3.dll nor part of Windows"
done
if [ "$seeds" = yes ]; then
  grep -qx 'bcrypt.dll BCryptGenRandom' <<<"$imports" || fail "does not import BCryptGenRandom from bcrypt.dll"
fi
echo "$name: console program; imports $(tr '\n' ' ' <<<"$dlls")"
