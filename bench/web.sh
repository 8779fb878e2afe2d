#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Sizes and frame rates of the web programs in headless Chromium
# (bench/web_frames.js), from the build that scripts/web --test leaves:
#
#   bash scripts/web --test && bash bench/web.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
site="$root/build-web/bench-site"
[ -f "$root/build-web/build.ninja" ] || { echo "bench/web.sh: no web build; run scripts/web --test first" >&2; exit 1; }
rm -rf "$site"
cmake --install "$root/build-web" --prefix "$site" >/dev/null
source "$root/scripts/programs.sh"
mapfile -t programs < <(trio_programs)
exec /usr/bin/node "$root/bench/web_frames.js" "$site" "${1:-10}" "${programs[@]}"
