#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Inside a clean root (.ci/fresh-root source): on Debian 13, the Debian
# source package built as a distribution builds it, with lintian
# (scripts/debian-source); its autopkgtest run by autopkgtest on the built
# package; that test failing when a program exits at once; and the package
# built again from a copy of the tree in another folder, each file the same,
# byte for byte. On Debian 12, that scripts/debian-source refuses, naming what
# it lacks.
#
#   .ci/in-root/source.sh SUITE
set -euo pipefail
suite=$1
say() { echo "fresh-root: $suite: $*"; }
if [ "$suite" = bookworm ]; then
  status=0
  bash scripts/debian-source >/tmp/debian-source.log 2>&1 || status=$?
  cat /tmp/debian-source.log
  if [ "$status" -eq 0 ] || ! grep -q "Debian 13" /tmp/debian-source.log; then
    say "scripts/debian-source did not refuse with its reason (status $status)"
    exit 1
  fi
  say "scripts/debian-source refused, as it should"
  exit 0
fi

start=$SECONDS
bash scripts/debian-source
say "built in $((SECONDS - start)) s; lintian --pedantic:"
grep -E "^[EWIPXO]: |^N: [0-9]+ hint" build-debian/lintian.log || say "lintian: no tags"
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}

start=$SECONDS
DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends autopkgtest >/tmp/install.log 2>&1 ||
  { cat /tmp/install.log; exit 1; }
# The source package's tests, on the binary package just built and without
# building again (-B), as a distribution runs them: autopkgtest installs the
# package and the tests' dependencies into this root (the null runner).
autopkgtest -B build-debian/sdl-trio_"$version"_*.deb "build-debian/sdl-trio_$version.dsc" -- null
say "autopkgtest passed in $((SECONDS - start)) s"

# The test must fail on programs that do nothing: with each installed
# program replaced by one that exits at once with status 0, every program's
# row fails; then the programs are put back.
# shellcheck source=../../scripts/programs.sh
source scripts/programs.sh
mapfile -t programs < <(trio_programs)
mkdir -p /tmp/kept
for program in "${programs[@]}"; do
  cp -a "/usr/games/$program" /tmp/kept/
  printf '#!/bin/sh\nexit 0\n' >"/usr/games/$program"
done
status=0
for test in $(sed -n 's/^Tests: //p' debian/tests/control); do
  "debian/tests/$test" >/tmp/at-once.log 2>&1 || status=1
done
cp -a /tmp/kept/. /usr/games/
[ "$status" -ne 0 ] || { cat /tmp/at-once.log; say "the autopkgtest passed with programs that exit at once"; exit 1; }
for program in "${programs[@]}"; do
  grep -qi "fail.*$program\|$program.*fail" /tmp/at-once.log ||
    { cat /tmp/at-once.log; say "the autopkgtest named no failure of a $program that exits at once"; exit 1; }
done
say "the autopkgtest fails on programs that exit at once:"
grep -i fail /tmp/at-once.log

# The same source built again, as a distribution's builder does, in another
# folder: every file of the source package and the binary package the same.
start=$SECONDS
elsewhere=/root/another-folder/sdl-trio-copy
git clone -q . "$elsewhere"
DEB_BUILD_OPTIONS=nocheck bash "$elsewhere/scripts/debian-source" >/dev/null
files=("sdl-trio_$upstream.orig.tar.gz" "sdl-trio_$version.debian.tar.xz" "sdl-trio_$version.dsc")
for deb in build-debian/sdl-trio*_"$version"_*.deb; do files+=("$(basename "$deb")"); done
status=0
for file in "${files[@]}"; do
  first=$(sha256sum <"build-debian/$file" | cut -d ' ' -f 1)
  second=$(sha256sum <"$elsewhere/build-debian/$file" | cut -d ' ' -f 1)
  if [ "$first" = "$second" ]; then
    say "reproducible: $file $first"
  else
    say "NOT reproducible: $file: $first here, $second in $elsewhere"
    status=1
  fi
done
if [ "$status" -ne 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends diffoscope-minimal >/dev/null 2>&1 &&
    for file in "${files[@]}"; do
      diffoscope --text - "build-debian/$file" "$elsewhere/build-debian/$file" | head -n 200 || true
    done
  exit 1
fi
# No folder of the build machine in the package's programs.
mkdir -p /tmp/unpacked
dpkg-deb -x build-debian/sdl-trio_"$version"_*.deb /tmp/unpacked
if grep -rlaF -e "$PWD" -e "$elsewhere" /tmp/unpacked; then
  say "the package's files above name a build folder"
  exit 1
fi
say "built again and compared in $((SECONDS - start)) s"
