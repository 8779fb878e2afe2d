#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Installs the build with `cmake --install` into a fresh prefix, copies that
# tree to another folder (so nothing can point back into the build or into the
# set-up's SDL prefix), and there checks each program's manual page, desktop
# entry, icons and AppStream metainfo, its run path, which libSDL3 it resolves
# and loads, and that it starts headless and ends with status 0 on a quit
# event.
#
#   installed_programs.sh <build dir> <work dir> <probe library> <private SDL folder> <program>...
#
# <private SDL folder> is where the install keeps SDL under the prefix (such as
# lib/sdl-trio), or "-" when the programs use the system's SDL.
set -euo pipefail
build=$1 work=$2 probe=$3 private=$4
shift 4
programs=("$@")
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
[ ${#programs[@]} -gt 0 ] || fail "no programs to check"

rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || fail "cmake --install failed"
cp -a "$work/prefix" "$work/moved"
rm -rf "$work/prefix"
root="$work/moved"

for program in "${programs[@]}"; do
  bin="$root/games/$program"
  [ -x "$bin" ] || fail "$program is not installed in games/"
  man="$root/share/man/man6/$program.6.gz"
  # Compressed as gzip -9n does: no file name, no time stamp.
  [ "$(head -c 8 "$man" | od -An -tx1 | tr -d ' \n')" = 1f8b080000000000 ] ||
    fail "$program.6.gz is missing or carries a name or time stamp"
  grep -q "^\.TH ${program^^} 6 " <(zcat "$man") || fail "$program.6.gz is not the manual page of $program"
  entry="$root/share/applications/$program.desktop"
  desktop-file-validate "$entry" || fail "$program.desktop is not valid"
  grep -qx "Exec=env SDL_RENDER_VSYNC=1 $program" "$entry" ||
    fail "$program.desktop does not start $program with SDL's vertical sync"
  grep -qx "Icon=$program" "$entry" || fail "$program.desktop names another icon"
  grep -qE '^Keywords=([^;]+;)+$' "$entry" || fail "$program.desktop has no keywords"
  icon="$root/share/icons/hicolor/scalable/apps/$program.svg"
  [ -f "$icon" ] || fail "$program has no icon"
  xmllint --noout "$icon" || fail "$program's icon is not well-formed"
  grep -q '<rect ' "$icon" || fail "$program's icon draws nothing"
  # The PNGs are the same drawing: each the size of its folder, and the
  # largest, scaled down to the smallest, the smallest but for rounding.
  for size in 16 32 48 64 128 256; do
    png="$root/share/icons/hicolor/${size}x$size/apps/$program.png"
    [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x$size" ] ||
      fail "$program's ${size}x$size icon is missing or of another size"
  done
  convert "$root/share/icons/hicolor/256x256/apps/$program.png" -filter box -resize 16x16 "$work/$program-16.png"
  error=$(compare -metric MAE "$root/share/icons/hicolor/16x16/apps/$program.png" "$work/$program-16.png" null: 2>&1 |
    sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' || true)
  awk -v e="$error" 'BEGIN { exit !(e != "" && e < 0.02) }' ||
    fail "$program's 16x16 icon is not its 256x256 one scaled down (mean error ${error:-unknown})"
  metainfo="$root/share/metainfo/org.sdltrio.$program.metainfo.xml"
  appstreamcli validate --no-net "$metainfo" >"$work/appstream-$program.log" 2>&1 ||
    { cat "$work/appstream-$program.log" >&2; fail "org.sdltrio.$program.metainfo.xml is not valid"; }
  grep -qF "<launchable type=\"desktop-id\">$program.desktop</launchable>" "$metainfo" ||
    fail "the metainfo of $program does not launch $program.desktop"

  runpath=$(readelf -d "$bin" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p')
  if [ "$private" != - ]; then
    # The run path leads from games/ to the private folder, relative to the program.
    [ "$(realpath -m "$root/games/${runpath#\$ORIGIN/}")" = "$root/$private" ] ||
      fail "$program's run path is '$runpath'"
    [[ "$runpath" == '$ORIGIN/'* ]] || fail "$program's run path '$runpath' is not relative to \$ORIGIN"
  else
    [ -z "$runpath" ] || fail "$program keeps a run path: $runpath"
  fi
  start_headless "$bin" "$probe" "$work/runs"
  if [ "$private" != - ]; then
    expect_sdl_under "$bin" "$work/runs" "$root/$private"
  fi
done

if [ "$private" != - ]; then
  [ -f "$root/$private/libSDL3.so.0" ] || fail "the private SDL is missing"
fi
echo "installed: ${programs[*]} start from a moved install tree and end with status 0"
