# SPDX-License-Identifier: Zlib
# The Windows part of the install (packaging/CMakeLists.txt includes it): the
# icon and version information compiled into each program (trio_ship_windows),
# and the download (trio_package_windows): the licences, the notices of the
# runtime linked in and README.txt beside the programs, and the zip.

# A download unpacked anywhere: the programs at its top, where a user looks.
set(program_dir .)
include(${PROJECT_SOURCE_DIR}/cmake/toolchain_notices.cmake)

# strip, which an install that strips runs on each program and on SDL3.dll,
# writes the time of day into a PE file's header unless SOURCE_DATE_EPOCH
# names one. 0, what the links write (--no-insert-timestamp), makes a stripped
# file the same whenever it is made. Ahead of every file's rule, in every
# component.
install(CODE "set(ENV{SOURCE_DATE_EPOCH} 0)" ALL_COMPONENTS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS program.rc.in README.txt.in
                                                               ${PROJECT_SOURCE_DIR}/LICENSE)

# trio_ship_windows(program): the program's icon and version information,
# compiled into it.
function(trio_ship_windows program)
  set(out ${CMAKE_CURRENT_BINARY_DIR})
  set(rc_icon ${out}/${program}.ico)
  trio_draw_icon(--ico ${rc_icon} 16 32 48 256)
  set(rc_version_numbers "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
  if(NOT PROJECT_VERSION_PATCH STREQUAL "")
    set(rc_version_numbers "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  endif()
  set(rc_program "${program}")
  # A quote inside a resource string is written twice.
  string(REPLACE "\"" "\"\"" rc_title "${program_title}")
  string(REPLACE "\"" "\"\"" rc_description "${program_comment}")
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/program.rc.in ${out}/${program}.rc @ONLY)
  target_sources(${program} PRIVATE ${out}/${program}.rc)
  # windres writes no dependency file: a new drawing alone recompiles it too.
  set_source_files_properties(${out}/${program}.rc TARGET_DIRECTORY ${program} PROPERTIES OBJECT_DEPENDS
                                                                                  ${rc_icon})
endfunction()

# trio_package_windows(): the licences, README.txt and the zip, once every
# program is shipped.
macro(trio_package_windows)
  # The licences and the read-me go beside the programs, with Windows' line
  # ends so that any editor shows them as written.
  list(LENGTH TRIO_PROGRAMS count)
  trio_count_word(${count} count_word)
  trio_capitalise(${count_word} count_capital)
  configure_file(README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt.in @ONLY)
  trio_sdl_licence(sdl_licence)
  # SDL3.dll also holds code under other notices than SDL's own licence.
  trio_sdl_notices(sdl_notices SDL3.dll)
  # The programs link the MinGW-w64 runtime in (-static): the C runtime's
  # start-up code and helpers (crt2.o, libmingwex.a; ZPL-2.1 and BSD-style
  # parts) and winpthreads (MIT), whose licences ask that binaries carry their
  # notices; mingw-w64-x86-64-dev installs them all and its copyright file
  # lists each. libstdc++ and libgcc go in too, but the GCC Runtime Library
  # Exception lets a program built with GCC carry them on any terms, with no
  # notice.
  set(runtime_parts "")
  foreach(part IN ITEMS crt2.o libmingwex.a libwinpthread.a)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${part} OUTPUT_VARIABLE part_path
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND runtime_parts "${part_path}")
  endforeach()
  trio_toolchain_notices(mingw_notices ${runtime_parts})
  foreach(text_file IN ITEMS "${PROJECT_SOURCE_DIR}/LICENSE|LICENSE.txt" "${sdl_licence}|LICENSE-SDL3.txt"
                             "${sdl_notices}|NOTICES-SDL3.txt"
                             "${mingw_notices}|NOTICES-MinGW-w64.txt"
                             "${CMAKE_CURRENT_BINARY_DIR}/README.txt.in|README.txt")
    string(REPLACE "|" ";" text_file "${text_file}")
    list(GET text_file 0 from)
    list(GET text_file 1 to)
    file(READ "${from}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${to} "${text}")
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${to} DESTINATION ${TRIO_PROGRAM_DIR})
  endforeach()

  # An install that strips strips the programs, but not SDL3.dll, which CMake
  # installs as it is: that takes the same strip here, halving its size.
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\"
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TRIO_PROGRAM_DIR}/$<TARGET_FILE_NAME:SDL3::SDL3-shared>\"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()")

  # `cmake --build build-windows --target windows_zip` (scripts/windows) makes
  # the download from the install; the tests make and unpack it the same way.
  set(TRIO_WINDOWS_ZIP "${PROJECT_BINARY_DIR}/sdl-trio-${PROJECT_VERSION}-windows-x64.zip"
      CACHE INTERNAL "The Windows download")
  set(TRIO_WINDOWS_ZIP_COMMAND
      ${CMAKE_COMMAND} -D "BUILD_DIR=${PROJECT_BINARY_DIR}" -D "ZIP=${TRIO_WINDOWS_ZIP}" -D "DATE=${TRIO_RELEASE_DATE}"
      -D "PYTHON=${Python3_EXECUTABLE}" -P ${CMAKE_CURRENT_SOURCE_DIR}/windows_zip.cmake
      CACHE INTERNAL "Command that makes the Windows download")
  add_custom_target(windows_zip COMMAND ${TRIO_WINDOWS_ZIP_COMMAND} VERBATIM)
  add_dependencies(windows_zip ${TRIO_SHIPPED_PROGRAMS})
endmacro()
