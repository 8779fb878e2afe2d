#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The programs, as the top-level CMakeLists.txt lists them in its one line
# set(TRIO_PROGRAMS ...): the one reader of that line. Sourced by the scripts
# that take or loop over program names, it sets only these functions and
# trio_programs_root; run, it prints the names, one a line, for the Python
# scripts (scripts/lib/program_data.py's programs()). It needs nothing but
# bash and sed, so that scripts/run can check a name before anything is
# installed.
#
#   trio_programs                 the names, one a line
#   trio_is_program NAME          whether NAME is one of them, with a folder holding main.cpp
#   trio_program_setting NAME FIELD the value of FIELD in NAME/program.json (a dotted path such
#                                 as screenshot.frame; a list as words)
trio_programs_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

trio_programs() {
  sed -n 's/^set(TRIO_PROGRAMS \(.*\))$/\1/p' "$trio_programs_root/CMakeLists.txt" | tr -s ' ' '\n'
}

trio_is_program() {
  [ -n "$1" ] && trio_programs | grep -qxF -- "$1" && [ -f "$trio_programs_root/$1/main.cpp" ]
}

trio_program_setting() {
  python3 "$trio_programs_root/scripts/lib/program_data.py" field "$trio_programs_root/$1/program.json" "$2"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  programs=$(trio_programs)
  [ -n "$programs" ] || { echo "programs.sh: $trio_programs_root/CMakeLists.txt has no line set(TRIO_PROGRAMS ...)" >&2; exit 1; }
  echo "$programs"
fi
