# SPDX-License-Identifier: Zlib
# Writes the site's service worker, SITE/sw.js, with site.py worker (which
# says what it holds), for the files of SITE that SHARED and PROGRAMS name.
# Run by `cmake --install` after the files are in place, and by the tests on
# a copy of the site:
#
#   cmake -DSITE=folder -DSHARED="index.html;page.css;..." -DPROGRAMS="stackdrop;..." -P web/service_worker.cmake
if(NOT IS_DIRECTORY "${SITE}" OR SHARED STREQUAL "" OR PROGRAMS STREQUAL "")
  message(FATAL_ERROR "service_worker.cmake: needs SITE, a folder, SHARED, its shared files, and PROGRAMS")
endif()
find_program(TRIO_PYTHON NAMES python3 REQUIRED)
execute_process(COMMAND "${TRIO_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/site.py" worker "${SITE}" ${SHARED} --programs
                        ${PROGRAMS}
                COMMAND_ERROR_IS_FATAL ANY)
