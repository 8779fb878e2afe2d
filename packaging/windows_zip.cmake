# SPDX-License-Identifier: Zlib
# Makes the Windows download: a stripping install of a Windows build folder in
# one top folder named as the zip, packed by zip_folder.py, which writes the
# same bytes for the same files (sorted, dated DATE, no time stamps of the
# build's own).
#
#   cmake -D BUILD_DIR=<build folder> -D ZIP=<folder>/<name>.zip -D DATE=<YYYY-MM-DD> -D PYTHON=<python3>
#         -P windows_zip.cmake
foreach(variable BUILD_DIR ZIP DATE PYTHON)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "windows_zip: ${variable} is not given")
  endif()
endforeach()
cmake_path(GET ZIP STEM LAST_ONLY top)
set(staging "${BUILD_DIR}/windows-zip")
file(REMOVE_RECURSE "${staging}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${staging}/${top}" --strip
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/zip_folder.py" "${staging}" "${ZIP}" "${DATE}"
                COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "windows_zip: ${ZIP}")
