# SPDX-License-Identifier: Zlib
# trio_sdl_licence(<variable>): the licence file of an SDL that the set-up
# built, found from its CMake package (<prefix>/lib/cmake/SDL3) in the prefix
# that SDL's own build installs into: the Windows and web builds' SDL, and
# Debian 12's. A download that carries SDL must carry its licence, so a
# missing one stops the configure step; a changed one configures again.
function(trio_sdl_licence variable)
  cmake_path(ABSOLUTE_PATH SDL3_DIR NORMALIZE OUTPUT_VARIABLE config_dir)
  cmake_path(APPEND config_dir ../../../share/licenses/SDL3/LICENSE.txt OUTPUT_VARIABLE licence)
  cmake_path(NORMAL_PATH licence)
  if(NOT EXISTS "${licence}")
    message(FATAL_ERROR "SDL's licence is not at ${licence}, so the downloads could not carry it")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${licence}")
  set(${variable} "${licence}" PARENT_SCOPE)
endfunction()
