# SPDX-License-Identifier: Zlib
# Makes the Windows download: the install of a Windows build folder in one top
# folder named as the zip, packed as a zip with its files in a fixed order and
# dated the release's day. (libarchive also stores each file's access and
# change times, so two zips of the same build are not byte for byte equal.)
#
#   cmake -D BUILD_DIR=<build folder> -D ZIP=<folder>/<name>.zip -D MTIME=<date> -P windows_zip.cmake
foreach(variable BUILD_DIR ZIP MTIME)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "windows_zip: ${variable} is not given")
  endif()
endforeach()
cmake_path(GET ZIP STEM LAST_ONLY top)
set(staging "${BUILD_DIR}/windows-zip")
file(REMOVE_RECURSE "${staging}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${staging}/${top}" --strip
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE files RELATIVE "${staging}" "${staging}/*")
list(SORT files)
file(REMOVE "${ZIP}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${ZIP}" --format=zip "--mtime=${MTIME}" -- ${files}
                WORKING_DIRECTORY "${staging}" COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "windows_zip: ${ZIP}")
