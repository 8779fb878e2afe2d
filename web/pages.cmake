# SPDX-License-Identifier: Zlib
# The site's pages: for each program of TRIO_PROGRAMS, <program>.html from
# program.html.in, index.html with a section per program from
# index_section.html.in, and the manifest site.webmanifest, which names the
# programs as shortcuts, filled in from each program's program.cmake. The web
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

# trio_web_touch_attributes(<program> <variable>): the attributes of the
# program's canvas that page.js makes the on-screen keys from: data-touch-keys
# from program_touch_keys, each "<code>:<face>:<what it does>", data-touch-repeat
# from program_touch_repeat, the codes of those keys that repeat while held,
# and data-swipe when program_swipe is on; empty for a program without any.
function(trio_web_touch_attributes program variable)
  set(attributes "")
  set(codes "")
  if(NOT "${program_touch_keys}" STREQUAL "")
    foreach(key IN LISTS program_touch_keys)
      # page.js splits the list at commas and each key at its first two colons.
      if(NOT key MATCHES "^([A-Za-z0-9]+):[^:,\"<>&]+:[^,\"<>&]+$")
        message(FATAL_ERROR "Program '${program}': the touch key '${key}' of program_touch_keys is not "
                            "'<code>:<face>:<what it does>' (no commas, quotes, <, > or &). "
                            "See docs/adding-a-program.md.")
      endif()
      list(APPEND codes ${CMAKE_MATCH_1})
    endforeach()
    list(JOIN program_touch_keys ", " keys)
    string(APPEND attributes "\n  data-touch-keys=\"${keys}\"")
  endif()
  if(NOT "${program_touch_repeat}" STREQUAL "")
    foreach(code IN LISTS program_touch_repeat)
      if(NOT code IN_LIST codes)
        message(FATAL_ERROR "Program '${program}': '${code}' of program_touch_repeat is not the code of one of its "
                            "program_touch_keys. See docs/adding-a-program.md.")
      endif()
    endforeach()
    list(JOIN program_touch_repeat " " repeating)
    string(APPEND attributes " data-touch-repeat=\"${repeating}\"")
  endif()
  if(program_swipe)
    string(APPEND attributes " data-swipe")
  endif()
  set(${variable} "${attributes}" PARENT_SCOPE)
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
    trio_web_touch_attributes(${program} touch_attributes)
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
