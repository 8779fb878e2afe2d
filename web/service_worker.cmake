# SPDX-License-Identifier: Zlib
# Writes the site's service worker, SITE/sw.js, from web/sw.js.in: the files
# that it stores on the first visit (SHARED: the index, the style sheet, the
# page script, the manifest, the pictures and the icons), each program's own
# files (for each of PROGRAMS its page, .js and .wasm), which it stores once
# the program is opened, the SHA-256 of every one of them, and the cache name,
# a hash of those, so that any changed file makes a new cache. Run by
# `cmake --install` after the files are in place, and by the tests on a copy
# of the site:
#
#   cmake -DSITE=folder -DSHARED="index.html;page.css;..." -DPROGRAMS="stackdrop;..." -P web/service_worker.cmake
if(NOT IS_DIRECTORY "${SITE}" OR SHARED STREQUAL "" OR PROGRAMS STREQUAL "")
  message(FATAL_ERROR "service_worker.cmake: needs SITE, a folder, SHARED, its shared files, and PROGRAMS")
endif()

# Adds each file of the list to file_hashes and to the text that the cache
# name is a hash of, and sets <variable> to the list as JavaScript strings.
function(trio_hash_files variable)
  set(quoted "")
  foreach(file IN LISTS ARGN)
    file(SHA256 "${SITE}/${file}" file_hash)
    string(APPEND contents "${file} ${file_hash}\n")
    string(APPEND file_hashes "\n    '${file}': '${file_hash}',")
    list(APPEND quoted "'${file}'")
  endforeach()
  list(JOIN quoted ", " list)
  set(${variable} "${list}" PARENT_SCOPE)
  set(contents "${contents}" PARENT_SCOPE)
  set(file_hashes "${file_hashes}" PARENT_SCOPE)
endfunction()

set(contents "")
set(file_hashes "")
list(SORT SHARED)
trio_hash_files(shared_files ${SHARED})
set(program_files "")
foreach(program IN LISTS PROGRAMS)
  trio_hash_files(files ${program}.html ${program}.js ${program}.wasm)
  string(APPEND program_files "\n    '${program}': [${files}],")
endforeach()
file(SHA256 "${CMAKE_CURRENT_LIST_DIR}/sw.js.in" worker_hash)
string(APPEND contents "sw.js.in ${worker_hash}\n")
string(SHA256 site_hash "${contents}")
string(SUBSTRING "${site_hash}" 0 16 site_version)
configure_file("${CMAKE_CURRENT_LIST_DIR}/sw.js.in" "${SITE}/sw.js" @ONLY)
