#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Runs a Windows program under Wine in the given Wine prefix, with Wine's own
# messages off, so that what the program writes is all there is.
#
#   wine.sh <wine prefix> <program.exe> [arguments]
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=-all
# No Mono or Gecko installer prompts: these programs need neither. No Wayland
# driver either (Wine 10): without a Wayland session it has libwayland write
# an error line into the program's standard error.
export WINEDLLOVERRIDES="mscoree,mshtml,winewayland.drv="
exec wine "$@"
