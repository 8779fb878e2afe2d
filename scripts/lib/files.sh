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
