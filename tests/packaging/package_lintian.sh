#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Runs lintian, Debian's package checker, on the package, with its info tags
# and the tags that the package's own overrides silence shown. Fails on any
# error or warning, on an override that is not in the table below (each needs
# its reason here and in packaging/lintian-overrides.in), and on an override
# that no longer matches anything (lintian's unused-override).
#
#   package_lintian.sh <package dir> <work dir>
set -euo pipefail
packages=$1 work=$2
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Tags the package overrides, and why.
declare -A overridden=(
  [desktop-command-not-in-package]="the desktop entries start each program through env, to set SDL_RENDER_VSYNC"
)

deb=$(ls "$packages"/*.deb)
rm -rf "$work"
mkdir -p "$work"
status=0
lintian --display-info --show-overrides --fail-on none --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
# The tags are judged below: a status other than 0 is lintian's own failure.
[ "$status" -eq 0 ] || fail "lintian failed with status $status"

bad=""
while read -r level tag; do
  case "$level" in
    E | W) bad+=" $level:$tag" ;;
    O) [ -n "${overridden[$tag]:-}" ] || bad+=" unexplained-override:$tag" ;;
  esac
  case "$tag" in
    unused-override | mismatched-override) bad+=" $level:$tag" ;;
  esac
done < <(sed -n 's/^\([A-Z]\): sdl-trio[^:]*: \([^ ]*\).*/\1 \2/p' "$work/lintian.log")
[ -z "$bad" ] || fail "lintian:$bad"
used=$(sed -n 's/^O: sdl-trio[^:]*: \([^ ]*\).*/\1/p' "$work/lintian.log" | sort -u | tr '\n' ' ')
echo "lintian: no errors or warnings; $(grep -c '^I: ' "$work/lintian.log" || true) info tags; overridden: $used"
