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

# trio_sdl_notices(<variable> <what>): the notices of the parts of SDL that a
# download carrying the set-up's SDL build holds (<what> names it in the
# file), written by packaging/sdl_notices.py from the files of SDL's source
# that its build compiled or included (.sdl-sources in its prefix) and the
# copyright file of Debian's libsdl3 source package it was built from; the
# file's path in <variable>. A download must carry every notice that applies,
# so a missing list or copyright file stops the configure step.
function(trio_sdl_notices variable what)
  cmake_path(ABSOLUTE_PATH SDL3_DIR NORMALIZE OUTPUT_VARIABLE prefix)
  cmake_path(APPEND prefix ../../.. OUTPUT_VARIABLE prefix)
  cmake_path(NORMAL_PATH prefix)
  string(REGEX REPLACE "/$" "" prefix "${prefix}")
  set(sources "${prefix}/.sdl-sources")
  file(GLOB copyrights "${prefix}/../sdl-source/libsdl3-*/debian/copyright")
  list(SORT copyrights)
  list(POP_BACK copyrights copyright)
  if(NOT EXISTS "${sources}" OR NOT EXISTS "${copyright}")
    message(FATAL_ERROR "SDL in ${prefix} has no list of its built sources (.sdl-sources) or no Debian copyright "
                        "file beside it, so the downloads could not carry its notices: build it again with the "
                        "set-up")
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(notices "${CMAKE_CURRENT_BINARY_DIR}/NOTICES-SDL3.txt")
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/packaging/sdl_notices.py "${notices}"
                          "${copyright}" "${sources}" "${what}"
                  COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${sources}" "${copyright}"
                                                                  ${PROJECT_SOURCE_DIR}/packaging/sdl_notices.py)
  set(${variable} "${notices}" PARENT_SCOPE)
endfunction()
