#!/usr/bin/env bash
# Checks the Debian package's metadata and contents: its name, architecture,
# that it has no maintainer scripts, its declared dependencies (for the private
# SDL: every library it may open at run time comes from a declared package, and
# no SDL package is asked for; for the system's SDL: the package that ships it),
# the exact list of files it carries, and that its desktop entries are valid.
#
#   package_contents.sh <package dir> <work dir> <private SDL folder or -> <program>...
set -euo pipefail
packages=$1 work=$2 private=$3
shift 3
programs=("$@")
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

debs=("$packages"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb in $packages"
deb=${debs[0]}
rm -rf "$work"
mkdir -p "$work"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = sdl-trio ] || fail "package name is '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
depends=$(field Depends)
recommends=$(field Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
# dpkg-shlibdeps found the C library through the programs.
[[ "$depends" =~ (^|, )libc6\ \(\>=\  ]] || fail "Depends has no versioned libc6"

# No maintainer scripts: installing and removing are dpkg's file handling alone.
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -vxE '|control|md5sums' || true)
[ -z "$scripts" ] || fail "the package has maintainer scripts or other control files: $scripts"

# The exact file list.
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$work/files"
{
  for p in "${programs[@]}"; do
    echo "./usr/bin/$p"
    echo "./usr/share/applications/$p.desktop"
    echo "./usr/share/icons/hicolor/scalable/apps/$p.svg"
  done
  [ "$private" = - ] || echo "./usr/$private/libSDL3.so.0"
} | sort >"$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package's files differ from the expected list"

dpkg-deb -x "$deb" "$work/root"
for p in "${programs[@]}"; do
  desktop-file-validate "$work/root/usr/share/applications/$p.desktop" || fail "$p.desktop is not valid"
  ! readelf -S "$work/root/usr/bin/$p" | grep -q '\.symtab' || fail "$p is not stripped"
done

if [ "$private" = - ]; then
  # The system's SDL: the package depends on the package that ships the
  # library the programs load.
  sdl=$(ldd "$work/root/usr/bin/${programs[0]}" | awk '$1 ~ /^libSDL3/ { print $1; exit }')
  [ -n "$sdl" ] || fail "${programs[0]} loads no libSDL3"
  owner=$(dpkg -S "*/$sdl" 2>/dev/null | head -n 1 | cut -d: -f1 || true)
  [ -n "$owner" ] || fail "no installed package ships $sdl"
  [[ "$depends" =~ (^|, )$owner( |,|$) ]] || fail "Depends does not name $owner, which ships $sdl"
else
  [[ "$depends" != *libsdl3* ]] || fail "Depends asks for an SDL package although SDL is inside"
  # Every library that the private SDL may open at run time, except the ones
  # these programs never reach (OpenGL ES is not built; tray icons, dialogs
  # and Steam are not used) and those always linked, must come from a package
  # in Depends or Recommends.
  sdl="$work/root/usr/$private/libSDL3.so.0"
  strings "$sdl" | grep -E '^lib[A-Za-z0-9_+-]+\.so\.[0-9]+$' | sort -u |
    grep -vE '^lib(c|m|SDL3|GLES_CM|GLESv1_CM|GLESv2|gtk-3|gdk-3|appindicator3|ayatana-appindicator3)\.so' \
      >"$work/opened" || true
  [ -s "$work/opened" ] || fail "found no run-time libraries in the private SDL"
  declared=" $(echo "$depends, $recommends" | sed 's/([^)]*)//g; s/[,|]/ /g') "
  while read -r soname; do
    owner=$(dpkg -S "*/$soname" 2>/dev/null | head -n 1 | cut -d: -f1 || true)
    [ -n "$owner" ] || fail "no installed package ships $soname, which SDL may open"
    [[ "$declared" == *" $owner "* ]] || fail "SDL may open $soname from $owner, which the package does not declare"
  done <"$work/opened"
fi
echo "package $(basename "$deb"): metadata, $(wc -l <"$work/files") files and desktop entries as expected"
