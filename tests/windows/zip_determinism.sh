#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Checks that packaging/zip_folder.py makes the same bytes of the same files:
# a folder packed, then copied under another name, its files given other
# modification and access times and made in another order, and packed again.
#
#   zip_determinism.sh <python3> <zip_folder.py> <folder> <work dir> <date>
set -euo pipefail
python=$1 writer=$2 folder=$3 work=$4 date=$5
fail() { echo "FAIL: zip_folder.py: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
cp -r "$folder" "$work/first"
"$python" "$writer" "$work/first" "$work/first.zip" "$date"
# The second copy's files are made in reverse order, a day later, and read
# since: nothing of that may reach the zip.
mkdir "$work/second"
(cd "$work/first" && find . -type d | sort) | (cd "$work/second" && xargs mkdir -p)
(cd "$work/first" && find . -type f | sort -r) | while read -r file; do
  cp -p "$work/first/$file" "$work/second/$file"
done
find "$work/second" -type f -exec touch -m -d '+1 day' {} + -exec touch -a -d '+2 days' {} +
sleep 1
"$python" "$writer" "$work/second" "$work/second.zip" "$date"
cmp "$work/first.zip" "$work/second.zip" || fail "two zips of the same files differ"
echo "zip_folder.py: $(basename "$folder") packed twice, $(wc -c <"$work/first.zip") bytes the same"
