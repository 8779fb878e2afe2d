#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The Debian source package (debian/) keeps its own copies of what CMake makes
# for CPack's package; they must not drift apart: the copyright file (the
# project's paragraphs, from LICENSE), the version, the maintainer and the
# lintian overrides that do not concern a carried SDL.
#
#   debian_source.sh <source dir> <packaging build dir> <project version> <maintainer>
set -euo pipefail
source_dir=$1 build=$2 version=$3 maintainer=$4
debian="$source_dir/debian"
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

diff -u "$build/copyright.project" "$debian/copyright" >&2 ||
  fail "debian/copyright differs from the copyright file that packaging/copyright.in makes from LICENSE"

changelog_version=$(sed -n '1s/^sdl-trio (\([^)]*\)) .*/\1/p' "$debian/changelog")
[ "$changelog_version" = "$version" ] ||
  fail "debian/changelog's version is '$changelog_version', the project's $version (a native package: no revision)"
changelog_author=$(sed -n 's/^ -- \(.*>\)  .*/\1/p' "$debian/changelog" | head -n 1)
[ "$changelog_author" = "$maintainer" ] || fail "debian/changelog's author is '$changelog_author', not '$maintainer'"
grep -qxF "Maintainer: $maintainer" "$debian/control" || fail "debian/control's Maintainer is not '$maintainer'"

# CPack's overrides name the package and may add the carried SDL's.
expected=$(grep -v '^#' "$build/lintian-overrides" | grep -v 'libSDL3' | sed 's/^sdl-trio: //' | grep . | sort)
actual=$(grep -v '^#' "$debian/sdl-trio.lintian-overrides" | grep . | sort)
[ "$expected" = "$actual" ] ||
  fail "debian/sdl-trio.lintian-overrides holds '$actual', packaging/lintian-overrides.in '$expected'"
