#!/usr/bin/env bash
# Installs the build with `cmake --install` into a fresh prefix, copies that
# tree to another folder (so nothing can point back into the build or into the
# set-up's SDL prefix), and there checks each program's desktop entry and icon,
# its run path, which libSDL3 it resolves and loads, and that it starts
# headless and ends with status 0 on a quit event.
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
  bin="$root/bin/$program"
  [ -x "$bin" ] || fail "$program is not installed in bin/"
  desktop-file-validate "$root/share/applications/$program.desktop" || fail "$program.desktop is not valid"
  grep -qx "Exec=env SDL_RENDER_VSYNC=1 $program" "$root/share/applications/$program.desktop" ||
    fail "$program.desktop does not start $program with SDL's vertical sync"
  grep -qx "Icon=$program" "$root/share/applications/$program.desktop" || fail "$program.desktop names another icon"
  icon="$root/share/icons/hicolor/scalable/apps/$program.svg"
  [ -f "$icon" ] || fail "$program has no icon"
  xmllint --noout "$icon" || fail "$program's icon is not well-formed"
  grep -q '<rect ' "$icon" || fail "$program's icon draws nothing"

  runpath=$(readelf -d "$bin" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p')
  if [ "$private" != - ]; then
    # The run path leads from bin/ to the private folder, relative to the program.
    [ "$(realpath -m "$root/bin/${runpath#\$ORIGIN/}")" = "$root/$private" ] ||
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
