#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Inside a clean root (.ci/fresh-root source): on Debian 13, the Debian
# source package built with lintian (scripts/debian-source), the package
# installed and its autopkgtests run; on Debian 12, that scripts/debian-source
# refuses, naming what it lacks.
#
#   .ci/in-root/source.sh SUITE
set -euo pipefail
suite=$1
if [ "$suite" = bookworm ]; then
  status=0
  bash scripts/debian-source >/tmp/debian-source.log 2>&1 || status=$?
  cat /tmp/debian-source.log
  if [ "$status" -eq 0 ] || ! grep -q "Debian 13" /tmp/debian-source.log; then
    echo "fresh-root: bookworm: scripts/debian-source did not refuse with its reason (status $status)"
    exit 1
  fi
  echo "fresh-root: bookworm: scripts/debian-source refused, as it should"
  exit 0
fi
deb=$(bash scripts/debian-source)
echo "fresh-root: built $deb"
grep -E "^[EWIPXO]: |^N: [0-9]+ hint" build-debian/lintian.log || echo "fresh-root: lintian: no tags"
DEBIAN_FRONTEND=noninteractive apt-get -q install -y "$deb" >/tmp/install.log 2>&1 || { cat /tmp/install.log; exit 1; }
for test in $(sed -n "s/^Tests: //p" debian/tests/control); do
  echo "fresh-root: autopkgtest $test"
  "debian/tests/$test"
done
