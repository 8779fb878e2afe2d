#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Checks a Windows program's resources, as windres reads them back: an icon
# group of four pictures (16, 32, 48 and 256 pixels) and version information
# with the project's version, the program's title, summary and file name.
#
#   resource_check.sh <windres> <program.exe> <version> <title> <summary>
set -euo pipefail
windres=$1 program=$2 version=$3 title=$4 summary=$5
name=$(basename "$program")
fail() { echo "FAIL: $name: $*" >&2; exit 1; }

resources=$("$windres" --input-format=coff -i "$program" -O rc) || fail "windres cannot read its resources"
group=$(sed -n '/RT_GROUP_ICON/,/^END/p' <<<"$resources")
[ -n "$group" ] || fail "no icon group"
sizes=$(grep -o '"\\[0-7]*\\[0-7]*\\000\\000", 1, ' <<<"$group" | cut -c2-5 | tr '\n' ' ')
[ "$sizes" = '\020 \040 \060 \000 ' ] || fail "icon sizes (octal, 0 for 256) are '$sizes', not 16 32 48 256"

IFS=. read -r major minor patch <<<"$version"
numbers="$major, $minor, ${patch:-0}, 0"
grep -qx " FILEVERSION $numbers" <<<"$resources" || fail "no FILEVERSION $numbers"
grep -qx " PRODUCTVERSION $numbers" <<<"$resources" || fail "no PRODUCTVERSION $numbers"
expected=(
  "FileVersion|$version"
  "ProductVersion|$version"
  "ProductName|$title"
  "FileDescription|$summary"
  "OriginalFilename|$name"
  "LegalCopyright|Copyright (C) 2026 The sdl-trio developers, zlib licence"
)
for entry in "${expected[@]}"; do
  key=${entry%%|*} value=${entry#*|}
  grep -qxF "      VALUE \"$key\", \"$value\"" <<<"$resources" ||
    fail "version information lacks $key '$value': $(grep -F "\"$key\"" <<<"$resources" || true)"
done
echo "$name: icon of 16, 32, 48 and 256 pixels; version $version, $title, $summary"
