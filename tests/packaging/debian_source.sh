#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The Debian source package (debian/) keeps its own copies of what CMake makes
# for CPack's package; they must not drift apart: the copyright file (the
# project's paragraphs, from LICENSE), the maintainer and the
# lintian overrides that do not concern a carried SDL; and its description
# names every shipped program.
#
#   debian_source.sh <source dir> <packaging build dir> <maintainer> <program>...
set -euo pipefail
source_dir=$1 build=$2 maintainer=$3
shift 3
debian="$source_dir/debian"
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

diff -u "$build/copyright.project" "$debian/copyright" >&2 ||
  fail "debian/copyright differs from the copyright file that packaging/copyright.in makes from LICENSE"

changelog_author=$(sed -n 's/^ -- \(.*>\)  .*/\1/p' "$debian/changelog" | head -n 1)
[ "$changelog_author" = "$maintainer" ] || fail "debian/changelog's author is '$changelog_author', not '$maintainer'"
grep -qxF "Maintainer: $maintainer" "$debian/control" || fail "debian/control's Maintainer is not '$maintainer'"

# CPack's overrides name the package; the source package's build also gets
# a tag of its Debian revision 1 (a first release that closes no
# intent-to-package bug), which CPack's ~sdltrioN revisions do not.
expected=$(grep -v '^#' "$build/lintian-overrides" | sed 's/^sdl-trio: //' | grep . | sort)
actual=$(grep -v '^#' "$debian/sdl-trio.lintian-overrides" | grep -vx 'initial-upload-closes-no-bugs' | grep . | sort)
[ "$expected" = "$actual" ] ||
  fail "debian/sdl-trio.lintian-overrides holds '$actual', packaging/lintian-overrides.in '$expected'"

description=$(sed -n '/^Description:/,/^$/p' "$debian/control")
for program in "$@"; do
  grep -qw -- "$program" <<<"$description" || fail "debian/control's description does not name $program"
done
