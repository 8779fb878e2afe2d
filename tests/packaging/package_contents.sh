#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Checks the Debian package's metadata and contents: its name, version,
# architecture, that it has no maintainer scripts, its declared dependencies
# (for the private SDL: every library it may open at run time comes from a
# declared package, and no SDL package is asked for; for the system's SDL: the
# package that ships it), the exact list of files it carries, its changelog,
# that its programs and SDL are stripped and hardened as Debian's tools do it,
# and, with the private SDL, that the copyright file carries SDL's licence.
#
#   package_contents.sh <package dir> <work dir> <private SDL folder or -> <SDL licence file or -> <program>...
set -euo pipefail
packages=$1 work=$2 private=$3 sdl_licence=$4
shift 4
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
[ -n "$(field Homepage)" ] || fail "no homepage"
# The Debian revision names the Debian release that the package is built for.
# shellcheck source=/dev/null
version_id=$(. /etc/os-release && echo "${VERSION_ID:-}")
[ -z "$version_id" ] || [ "$(field Version)" = "1.0-1~sdltrio${version_id}" ] ||
  fail "version is '$(field Version)', not 1.0-1~sdltrio${version_id} on Debian $version_id"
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
    echo "./usr/games/$p"
    echo "./usr/share/man/man6/$p.6.gz"
    echo "./usr/share/applications/$p.desktop"
    echo "./usr/share/icons/hicolor/scalable/apps/$p.svg"
    for size in 16 32 48 64 128 256; do
      echo "./usr/share/icons/hicolor/${size}x$size/apps/$p.png"
    done
    echo "./usr/share/metainfo/org.sdltrio.$p.metainfo.xml"
  done
  echo ./usr/share/doc/sdl-trio/copyright
  echo ./usr/share/doc/sdl-trio/changelog.Debian.gz
  echo ./usr/share/lintian/overrides/sdl-trio
  [ "$private" = - ] || echo "./usr/$private/libSDL3.so.0"
} | sort >"$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package's files differ from the expected list"

dpkg-deb -x "$deb" "$work/root"
# The changelog's entry is this package's version, by its maintainer.
changelog=$(zcat "$work/root/usr/share/doc/sdl-trio/changelog.Debian.gz")
[ "$(head -n 1 <<<"$changelog" | sed -n 's/^sdl-trio (\([^)]*\)).*/\1/p')" = "$(field Version)" ] ||
  fail "the changelog's entry is not of version $(field Version): $(head -n 1 <<<"$changelog")"
grep -qF -- " -- $(field Maintainer)  " <<<"$changelog" || fail "the changelog's entry is not by $(field Maintainer)"

# Stripped and hardened: no symbol table, no .comment or .note sections (what
# dh_strip removes), read-only relocations after start-up, immediate binding
# and the stack protector, for the programs and the carried SDL alike (both
# are built with Debian's flags); SDL also calls the checked functions of
# _FORTIFY_SOURCE (lintian checks that no function it guards is called
# unguarded).
elf_files=()
for p in "${programs[@]}"; do
  desktop-file-validate "$work/root/usr/share/applications/$p.desktop" || fail "$p.desktop is not valid"
  elf_files+=("$work/root/usr/games/$p")
done
[ "$private" = - ] || elf_files+=("$work/root/usr/$private/libSDL3.so.0")
for elf in "${elf_files[@]}"; do
  name=${elf#"$work/root"}
  sections=$(readelf -SW "$elf")
  ! grep -qE ' \.(symtab|comment|note) ' <<<"$sections" || fail "$name is not stripped as dh_strip does"
  readelf -lW "$elf" | grep -q GNU_RELRO || fail "$name has no read-only relocations"
  readelf -dW "$elf" | grep -qE '\(FLAGS(_1)?\).*\bNOW\b' || fail "$name does not bind immediately"
  grep -q '__stack_chk_fail' <(readelf --dyn-syms -W "$elf") || fail "$name is not built with the stack protector"
done
if [ "$private" != - ]; then
  grep -qE ' __[a-z]+_chk(@|$)' <(readelf --dyn-syms -W "$work/root/usr/$private/libSDL3.so.0") ||
    fail "/usr/$private/libSDL3.so.0 calls no checked function of _FORTIFY_SOURCE"
fi

if [ "$private" != - ]; then
  # SDL's licence goes with SDL: each line of its text is in the copyright file.
  copyright="$work/root/usr/share/doc/sdl-trio/copyright"
  grep -qx 'Files: sdl3/\*' "$copyright" || fail "the copyright file has no paragraphs for SDL"
  sed 's/^ *//; s/ *$//' "$copyright" >"$work/copyright-lines"
  while read -r line; do
    grep -qxF "$line" "$work/copyright-lines" || fail "the copyright file lacks SDL's licence line '$line'"
  done < <(sed '1d; s/^ *//; s/ *$//; /^$/d' "$sdl_licence")
fi

if [ "$private" = - ]; then
  # The system's SDL: the package depends on the package that ships the
  # library the programs load.
  sdl=$(ldd "$work/root/usr/games/${programs[0]}" | awk '$1 ~ /^libSDL3/ { print $1; exit }')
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
