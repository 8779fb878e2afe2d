# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# The files of a source tree, for the scripts that read them all.

# tracked_files [TREE]: the files git tracks in TREE (default: the current
# folder), a path a line relative to it. A copy without git (a clean root's
# clone has no git command) gives every file outside the folders that builds
# and the set-up make.
tracked_files() {
  local tree=${1:-.}
  if command -v git >/dev/null && git -C "$tree" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$tree" ls-files
  else
    (cd "$tree" && find . \( -path ./.git -o -path ./.deps -o -path './build*' -o -path './obj-*' \) -prune \
      -o -type f -print | sed 's|^\./||' | LC_ALL=C sort)
  fi
}

# upstream_tarball TREE TARBALL FOLDER EPOCH: the project's source as others
# package it, in TARBALL (.tar.gz): every file git tracks in TREE but the
# Debian packaging (debian/), as it is in the tree, under the top folder
# FOLDER. Made the same, byte for byte, wherever and whenever it is made:
# names in order, every file dated EPOCH (seconds) and owned by root, its mode
# 644 or 755 as git records it, and gzip storing no name or time.
upstream_tarball() {
  local tree=$1 tarball=$2 folder=$3 epoch=$4
  git -C "$tree" ls-files -z -- . ':(exclude)debian' |
    tar --create --format=gnu --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX \
      --transform="s|^|$folder/|" --no-recursion --null --verbatim-files-from -C "$tree" --files-from=- |
    gzip -9n >"$tarball"
}
