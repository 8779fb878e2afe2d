# SPDX-License-Identifier: Zlib
# The build that the Debian package is made from is compiled and linked with
# the flags Debian's own packages get (dpkg-buildflags), with all hardening on:
# _FORTIFY_SOURCE, the stack protector, read-only relocations and immediate
# binding. Their -O and -g are dropped so that the build type keeps its own.
# A sanitizer build, a cross build (Windows) and the web build ship no package
# and keep their flags; so does a Debug build, where _FORTIFY_SOURCE would
# warn without optimisation.
find_program(TRIO_DPKG_BUILDFLAGS dpkg-buildflags)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CROSSCOMPILING AND NOT TRIO_SANITIZE
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND TRIO_DPKG_BUILDFLAGS)
  set(debian_flags_default ON)
else()
  set(debian_flags_default OFF)
endif()
option(TRIO_DEBIAN_FLAGS "Compile and link with dpkg-buildflags' flags, all hardening on" ${debian_flags_default})

if(TRIO_DEBIAN_FLAGS)
  if(NOT TRIO_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "TRIO_DEBIAN_FLAGS needs dpkg-buildflags (package dpkg-dev)")
  endif()
  set(trio_debian_flags "")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    # Run from the source folder: its path is what -ffile-prefix-map takes
    # out of the debug information.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${TRIO_DPKG_BUILDFLAGS} --get ${kind}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE flags
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g)$")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
    list(APPEND trio_debian_flags ${flags})
  endforeach()
  message(STATUS "Debian build flags: ${trio_debian_flags}")
endif()
