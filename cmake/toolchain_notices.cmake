# SPDX-License-Identifier: Zlib
# trio_toolchain_notices(<variable> <file>...): the copyright file of the
# Debian package that installed the given files, parts of the toolchain's
# runtime that the build links into the programs. A download that carries such
# a part carries the notices its licence asks for, taken from the build
# machine's own toolchain so that each Debian release ships its own version's;
# files of several packages, of none, or a package without its copyright file
# stop the configure step.
function(trio_toolchain_notices variable)
  set(packages "")
  foreach(part IN LISTS ARGN)
    if(NOT EXISTS "${part}")
      message(FATAL_ERROR "The toolchain has no ${part}, so its notices could not be found")
    endif()
    file(REAL_PATH "${part}" part)
    execute_process(COMMAND dpkg-query --search "${part}" OUTPUT_VARIABLE owners ERROR_QUIET
                    RESULT_VARIABLE failed)
    if(failed OR NOT owners MATCHES "^([a-z0-9][a-z0-9+.-]+)(:[a-z0-9-]+)?: ")
      message(FATAL_ERROR "No Debian package installed ${part} (dpkg-query --search), so the downloads "
                          "could not carry its notices; use the Debian packages of the toolchain")
    endif()
    list(APPEND packages ${CMAKE_MATCH_1})
  endforeach()
  list(REMOVE_DUPLICATES packages)
  list(LENGTH packages count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${ARGN} come from the packages ${packages}, expected from one")
  endif()
  set(notices /usr/share/doc/${packages}/copyright)
  if(NOT EXISTS "${notices}")
    message(FATAL_ERROR "${notices} is missing, so the downloads could not carry the notices of ${packages}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${notices}")
  set(${variable} "${notices}" PARENT_SCOPE)
endfunction()
