#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Inside a clean root, after the test command (.ci/fresh-root test --release):
# the downloads this system makes (scripts/release --this-system), made twice,
# here and in a clone of the commit in another folder, must be the same, byte
# for byte, and none may name either folder. The clone is made and built
# under another umask (027, where files get no permissions for others), which
# must change no download either. The clone reuses the SDL builds of .deps,
# as a copy of .deps in another checkout does; the programs, their packages
# and archives are built anew.
#
#   .ci/in-root/release.sh SUITE
set -euo pipefail
suite=$1
say() { echo "fresh-root: $suite: $*"; }
start=$SECONDS
bash scripts/release --this-system >/tmp/release-here.log 2>&1 || { cat /tmp/release-here.log; exit 1; }
say "scripts/release --this-system here took $((SECONDS - start)) s"
elsewhere=/root/another-folder/sdl-trio-copy
rm -rf "$elsewhere"
start=$SECONDS
(
  umask 027
  git clone -q . "$elsewhere"
  cp -a .deps "$elsewhere/"
  bash "$elsewhere/scripts/release" --this-system >/tmp/release-elsewhere.log 2>&1
) || { cat /tmp/release-elsewhere.log; exit 1; }
say "scripts/release --this-system in $elsewhere, under umask 027, took $((SECONDS - start)) s"

here=(build-release/sdl-trio-*/)
there=("$elsewhere"/build-release/sdl-trio-*/)
status=0
# A .buildinfo (made where this system builds the source package) records
# its build's date: the downloads it lists are compared instead.
sums_of() { grep -v '\.buildinfo$' "$1SHA256SUMS"; }
if diff <(sums_of "${here[0]}") <(sums_of "${there[0]}"); then
  say "the same downloads from both folders:"
  cat "${here[0]}SHA256SUMS"
else
  say "the downloads differ between the two folders (above)"
  status=1
  DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends diffoscope-minimal >/dev/null 2>&1 &&
    while read -r _ file; do
      diffoscope --text - "${here[0]}$file" "${there[0]}$file" | head -n 200 || true
    done < <(diff <(sums_of "${here[0]}") <(sums_of "${there[0]}") | sed -n 's/^< //p')
fi

# Every file of every binary download (the packages and the zips), unpacked,
# and searched for the folders; the source package's files are the project's
# own texts.
unpacked=/tmp/release-unpacked
rm -rf "$unpacked"
for download in "${here[0]}"*.deb "${here[0]}"*.zip; do
  target="$unpacked/$(basename "$download")"
  mkdir -p "$target"
  case "$download" in
    *.deb) dpkg-deb -x "$download" "$target" ;;
    *.zip) python3 -m zipfile -e "$download" "$target" ;;
  esac
done
if grep -rlaF -e "$PWD" -e "$elsewhere" "$unpacked"; then
  say "the files above name a folder of the build machine"
  status=1
else
  say "no download names a folder of the build machine"
fi
exit "$status"
