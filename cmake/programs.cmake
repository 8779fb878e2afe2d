# SPDX-License-Identifier: Zlib
# What the build reads from a program's folder, for the list TRIO_PROGRAMS of
# the top-level CMakeLists.txt. Also included by web/pages.cmake in script
# mode (cmake -P), so it uses nothing that needs a project.
#
# A program's folder holds its CMakeLists.txt (which defines the program
# target of the folder's name), its main.cpp, its manual page program.6, and
# program.cmake: plain set() calls of the program_* variables below, which the
# install, the package and the web pages show.

# The variables that every program.cmake sets.
set(TRIO_PROGRAM_FIELDS
    program_title program_comment program_categories program_summary program_description program_keywords
    program_icon_background program_icon_rows
    program_picture_alt program_page_keys program_index_about)

# trio_check_program(<folder> <program>): stops with a message that says what
# is missing when <folder>/<program> cannot be a program.
function(trio_check_program folder program)
  set(dir "${folder}/${program}")
  foreach(file CMakeLists.txt main.cpp program.cmake program.6)
    if(NOT EXISTS "${dir}/${file}")
      message(FATAL_ERROR "Program '${program}' (listed in TRIO_PROGRAMS) ships nothing: ${dir}/${file} is missing. "
                          "See docs/adding-a-program.md.")
    endif()
  endforeach()
endfunction()

# trio_load_program(<folder> <program>): sets the program_* variables in the
# caller's scope from <folder>/<program>/program.cmake, and stops when one of
# TRIO_PROGRAM_FIELDS is empty. These may be left out: program_random (ON: the
# program seeds from the operating system's random source),
# program_icon_palette, and the web page's program_touch_keys,
# program_touch_repeat and program_swipe (web/pages.cmake).
macro(trio_load_program folder program)
  trio_check_program("${folder}" "${program}")
  foreach(field IN LISTS TRIO_PROGRAM_FIELDS ITEMS program_random program_icon_palette program_touch_keys
                                                   program_touch_repeat program_swipe)
    unset(${field})
  endforeach()
  include("${folder}/${program}/program.cmake")
  foreach(field IN LISTS TRIO_PROGRAM_FIELDS)
    if("${${field}}" STREQUAL "")
      message(FATAL_ERROR "Program '${program}': ${folder}/${program}/program.cmake sets no ${field}. "
                          "See docs/adding-a-program.md.")
    endif()
  endforeach()
endmacro()

# trio_count_word(<n> <variable>): "one" to "twelve" for a count of programs
# in running text, the digits beyond.
function(trio_count_word n variable)
  set(words one two three four five six seven eight nine ten eleven twelve)
  if(n GREATER 0 AND n LESS_EQUAL 12)
    math(EXPR index "${n} - 1")
    list(GET words ${index} word)
  else()
    set(word "${n}")
  endif()
  set(${variable} "${word}" PARENT_SCOPE)
endfunction()

# trio_capitalise(<text> <variable>): <text> with its first letter upper case.
function(trio_capitalise text variable)
  string(SUBSTRING "${text}" 0 1 initial)
  string(TOUPPER "${initial}" initial)
  string(SUBSTRING "${text}" 1 -1 rest)
  set(${variable} "${initial}${rest}" PARENT_SCOPE)
endfunction()

# trio_program_titles(<folder> <programs> <variable>): the programs' titles,
# in the list's order.
function(trio_program_titles folder programs variable)
  set(titles "")
  foreach(program IN LISTS programs)
    trio_load_program("${folder}" "${program}")
    list(APPEND titles "${program_title}")
  endforeach()
  set(${variable} "${titles}" PARENT_SCOPE)
endfunction()
