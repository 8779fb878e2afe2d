#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The icon drawer refuses a bad drawing with a line that names what is wrong,
# before it writes anything: a colour that is not #rrggbb would otherwise go
# into the SVG as it is. A good drawing gives an SVG with its colours.
#
#   draw_icon_refusals.sh DRAW_ICON_PY WORKDIR
set -euo pipefail
draw_icon=$1 work=$2
rm -rf "$work"
mkdir -p "$work"

# Palette | background | rows | the refusal's line ("-": drawn).
cases=(
  'T=#a000f0/1|#161616|T.|-'
  'T=#a000f|#161616|T.|bad colour in palette entry '\''T=#a000f'\'': '\''#a000f'\'' is not #rrggbb'
  'T=#a000f0ff|#161616|T.|bad colour in palette entry '\''T=#a000f0ff'\'': '\''#a000f0ff'\'' is not #rrggbb'
  'T=red|#161616|T.|bad colour in palette entry '\''T=red'\'': '\''red'\'' is not #rrggbb'
  'T|#161616|T.|bad palette entry '\''T'\'': an entry is <char>=#rrggbb[/inset]'
  'T=#a000f0/8|#161616|T.|palette entry '\''T=#a000f0/8'\'' shrinks its cell to nothing (--cell 16)'
  'T=#a000f0|#1616|T.|bad background colour: '\''#1616'\'' is not #rrggbb'
  'T=#a000f0|#161616|TX|no colour for '\''X'\'''
)
failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r palette background rows expected <<<"$entry"
  svg="$work/icon.svg"
  rm -f "$svg"
  status=0
  got=$(python3 "$draw_icon" --cell 16 --background "$background" --palette "$palette" --rows "$rows" --svg "$svg" 2>&1) ||
    status=$?
  if [ "$expected" = - ]; then
    if [ "$status" -ne 0 ] || ! grep -q 'fill="#a000f0"' "$svg"; then
      echo "FAIL: $palette, $background, $rows: status $status, $got" >&2
      failures=$((failures + 1))
    fi
  elif [ "$status" -eq 0 ] || [ "$got" != "draw_icon: $expected" ] || [ -e "$svg" ]; then
    echo "FAIL: $palette, $background, $rows: status $status, \"$got\", expected \"draw_icon: $expected\"" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "draw_icon: ${#cases[@]} drawings drawn or refused as they should be"
