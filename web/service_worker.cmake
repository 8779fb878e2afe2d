# SPDX-License-Identifier: Zlib
# Writes the site's service worker, SITE/sw.js, from web/sw.js.in: the list of
# the site's files and the cache name, a hash of their contents, so that any
# changed file makes a new cache. Run by `cmake --install` after the files are
# in place, and by the tests on a copy of the site:
#
#   cmake -DSITE=folder -DFILES="index.html;page.css;..." -P web/service_worker.cmake
if(NOT IS_DIRECTORY "${SITE}" OR FILES STREQUAL "")
  message(FATAL_ERROR "service_worker.cmake: needs SITE, a folder, and FILES, its files")
endif()
list(SORT FILES)
set(contents "")
set(site_files "'./'")
foreach(file IN LISTS FILES)
  file(SHA256 "${SITE}/${file}" file_hash)
  string(APPEND contents "${file} ${file_hash}\n")
  string(APPEND site_files ", '${file}'")
endforeach()
file(SHA256 "${CMAKE_CURRENT_LIST_DIR}/sw.js.in" worker_hash)
string(APPEND contents "sw.js.in ${worker_hash}\n")
string(SHA256 site_hash "${contents}")
string(SUBSTRING "${site_hash}" 0 16 site_version)
configure_file("${CMAKE_CURRENT_LIST_DIR}/sw.js.in" "${SITE}/sw.js" @ONLY)
