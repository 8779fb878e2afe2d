# SPDX-License-Identifier: Zlib
# The site's pages: for each program of TRIO_PROGRAMS, <program>.html from
# program.html.in, index.html with a section per program from
# index_section.html.in, and the manifest site.webmanifest, which names the
# programs as shortcuts, filled in from each program's program.json. The web
# build includes this file and calls trio_web_pages() when it configures; it
# also runs on its own, without Emscripten, reading the list from the
# top-level CMakeLists.txt:
#
#   cmake -D OUTPUT_DIR=<folder> -P web/pages.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/programs.cmake)
set(trio_web_dir ${CMAKE_CURRENT_LIST_DIR})

# trio_web_factory(<program> <variable>): the name of the factory that the
# program's module defines and its page calls, such as createStackdrop.
function(trio_web_factory program variable)
  trio_capitalise(${program} name)
  set(${variable} "create${name}" PARENT_SCOPE)
endfunction()

# trio_web_site_icon(<variable> <program>...): the program whose icon is the
# site's: the first of the list. The manifest names it also as a maskable
# icon, which the web build draws for it alone.
function(trio_web_site_icon variable)
  list(GET ARGN 0 first)
  set(${variable} ${first} PARENT_SCOPE)
endfunction()

# trio_json_text(<text> <variable>): <text> as the inside of a JSON string.
function(trio_json_text text variable)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# trio_web_pages(<source folder> <output folder> <program>...)
function(trio_web_pages source output)
  set(programs ${ARGN})
  trio_program_titles("${source}" "${programs}" titles)
  list(JOIN titles ", " site_title)
  list(LENGTH programs count)
  trio_count_word(${count} count_word)
  trio_capitalise(${count_word} count_capital)
  file(READ ${trio_web_dir}/program.html.in page_template)
  file(READ ${trio_web_dir}/index_section.html.in section_template)
  set(sections "")
  set(summaries "")
  set(shortcuts "")
  foreach(program IN LISTS programs)
    trio_load_program("${source}" ${program})
    trio_web_factory(${program} factory)
    file(CONFIGURE OUTPUT ${output}/${program}.html CONTENT "${page_template}" @ONLY)
    if(NOT sections STREQUAL "")
      string(APPEND sections "\n")
      string(APPEND shortcuts ",\n")
    endif()
    string(CONFIGURE "${section_template}" section @ONLY)
    string(APPEND sections "${section}")
    list(APPEND summaries "${program_summary}")
    trio_json_text("${program_title}" name)
    string(APPEND shortcuts "    { \"name\": \"${name}\", \"url\": \"${program}.html\", \"icons\": "
                            "[{ \"src\": \"${program}-192.png\", \"sizes\": \"192x192\", \"type\": \"image/png\" }] }")
  endforeach()
  file(READ ${trio_web_dir}/index.html.in index_template)
  file(CONFIGURE OUTPUT ${output}/index.html CONTENT "${index_template}" @ONLY)

  trio_web_site_icon(site_icon ${programs})
  list(POP_BACK summaries last_summary)
  list(JOIN summaries ", " about)
  if(NOT about STREQUAL "")
    string(APPEND about " and ")
  endif()
  trio_json_text("${count_capital} small programs: ${about}${last_summary}." site_description)
  trio_json_text("${site_title}" site_name)
  file(READ ${trio_web_dir}/site.webmanifest.in manifest_template)
  file(CONFIGURE OUTPUT ${output}/site.webmanifest CONTENT "${manifest_template}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT OUTPUT_DIR)
    message(FATAL_ERROR "usage: cmake -D OUTPUT_DIR=<folder> -P web/pages.cmake")
  endif()
  cmake_path(GET trio_web_dir PARENT_PATH source)
  file(STRINGS ${source}/CMakeLists.txt list_line REGEX "^set\\(TRIO_PROGRAMS .*\\)$")
  string(REGEX REPLACE "^set\\(TRIO_PROGRAMS (.*)\\)$" "\\1" programs "${list_line}")
  separate_arguments(programs)
  if(NOT programs)
    message(FATAL_ERROR "${source}/CMakeLists.txt has no line set(TRIO_PROGRAMS ...)")
  endif()
  trio_web_pages(${source} ${OUTPUT_DIR} ${programs})
endif()
