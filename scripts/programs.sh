# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# The programs, as the top-level CMakeLists.txt lists them in its one line
# set(TRIO_PROGRAMS ...). Sourced by the scripts that take or loop over program
# names; sets only these functions and trio_programs_root.
#
#   trio_programs                 the names, one a line
#   trio_is_program NAME          whether NAME is one of them, with a folder holding main.cpp
#   trio_program_setting NAME VAR the value of a one-line set(VAR value) in NAME/program.cmake
trio_programs_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

trio_programs() {
  sed -n 's/^set(TRIO_PROGRAMS \(.*\))$/\1/p' "$trio_programs_root/CMakeLists.txt" | tr -s ' ' '\n'
}

trio_is_program() {
  [ -n "$1" ] && trio_programs | grep -qxF -- "$1" && [ -f "$trio_programs_root/$1/main.cpp" ]
}

trio_program_setting() {
  sed -n "s/^set($2 \"\{0,1\}\([^\"]*\)\"\{0,1\})\$/\1/p" "$trio_programs_root/$1/program.cmake"
}
