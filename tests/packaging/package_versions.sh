#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The versions of the two Debian packages of one release sort so that apt
# never trades one for the wrong other: CPack's package for Debian 12 below
# the one for Debian 13 (an upgrade of the system upgrades it), both below the
# Debian source package's build (which CPack's never replaces), and all three
# below every package of any later release, upstream or Debian revision, and
# below a stable update that Debian itself might make of the same version
# (+debNuM, or ~debNuM for a newer upstream version). CPack's suffix,
# ~sdltrioN, is neither of Debian's forms.
#
# The changelog's date is the release's too, which dates CPack's package and
# the other downloads.
#
#   package_versions.sh <debian/changelog> <project version> <Debian revision> <release date> <CPack package folder>
set -euo pipefail
changelog=$1 version=$2 revision=$3 release_date=$4 deb_dir=$5
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

source_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
[ "$source_version" = "$version-$revision" ] ||
  fail "debian/changelog's version is $source_version; the project's version and Debian revision make $version-$revision"
changelog_date=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
[ "$changelog_date" = "$release_date" ] ||
  fail "debian/changelog is dated $changelog_date, the release (TRIO_RELEASE_DATE) $release_date"
deb=$(find "$deb_dir" -maxdepth 1 -name '*.deb' | head -n 1)
[ -n "$deb" ] || fail "no package in $deb_dir"
cpack_version=$(dpkg-deb -f "$deb" Version)
[[ "$cpack_version" =~ ^"$source_version"~sdltrio[0-9]+$ ]] ||
  fail "CPack's package is $cpack_version, not $source_version~sdltrio<Debian release>"
[[ ! "$cpack_version" =~ [+~]deb[0-9]+u[0-9]+$ ]] || fail "CPack's $cpack_version looks like a stable update of Debian's"

# The next releases: each part of the upstream version raised, and the Debian
# revision raised.
IFS=. read -r major minor _ <<<"$version"
next=()
for upstream in "$major.$minor.1" "$major.$((minor + 1))" "$((major + 1)).0"; do
  next+=("$upstream-1~sdltrio12" "$upstream-1~sdltrio13" "$upstream-1")
done
next+=("$version-$((revision + 1))~sdltrio12" "$version-$((revision + 1))~sdltrio13" "$version-$((revision + 1))")
# Debian's own stable updates of this version.
next+=("$source_version+deb12u1" "$source_version+deb13u1")

this=("$source_version~sdltrio12" "$source_version~sdltrio13" "$source_version")
pairs=("$source_version~sdltrio12 $source_version~sdltrio13" "$source_version~sdltrio13 $source_version"
  "$cpack_version $source_version")
for older in "${this[@]}"; do
  for newer in "${next[@]}"; do pairs+=("$older $newer"); done
done
checked=0
for pair in "${pairs[@]}"; do
  read -r older newer <<<"$pair"
  dpkg --compare-versions "$older" lt "$newer" || fail "$older does not sort below $newer"
  checked=$((checked + 1))
done
echo "package_versions: source package $source_version, CPack's $cpack_version; $checked orderings hold"
