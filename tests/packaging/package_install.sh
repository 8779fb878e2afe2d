#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Installs the Debian package with dpkg into a scratch root (its own dpkg
# database, nothing on this machine changes), starts each program headless from
# there with only the package's own SDL reachable, then purges the package and
# checks that nothing is left behind.
#
#   package_install.sh <package dir> <work dir> <probe library> <private SDL folder or -> <program>...
set -euo pipefail
packages=$1 work=$2 probe=$3 private=$4
shift 4
programs=("$@")
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

deb=$(ls "$packages"/*.deb)
rm -rf "$work"
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
: >"$root/var/lib/dpkg/status"
# The scratch database knows none of the system's packages: dependencies are
# the business of the contents test.
dpkg --root="$root" --force-depends -i "$deb" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  fail "dpkg could not install $deb"
}
dpkg --root="$root" -s sdl-trio | grep -qx 'Status: install ok installed' || fail "the package is not installed"

for p in "${programs[@]}"; do
  start_headless "$root/usr/games/$p" "$probe" "$work/runs"
  [ "$private" = - ] || expect_sdl_under "$root/usr/games/$p" "$work/runs" "$root/usr/$private"
done

dpkg --root="$root" -P sdl-trio >"$work/purge.log" 2>&1 || {
  cat "$work/purge.log" >&2
  fail "dpkg could not purge sdl-trio"
}
left=$(find "$root" -mindepth 1 -not -path "$root/var" -not -path "$root/var/lib" -not -path "$root/var/lib/dpkg" \
  -not -path "$root/var/lib/dpkg/*")
[ -z "$left" ] || fail "purging left files behind: $left"
echo "package installed into a scratch root, ${programs[*]} started from it, purged without a trace"
