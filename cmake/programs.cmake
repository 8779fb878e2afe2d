# SPDX-License-Identifier: Zlib
# What the build reads from a program's folder, for the list TRIO_PROGRAMS of
# the top-level CMakeLists.txt.
#
# A program's folder holds its CMakeLists.txt (which defines the program
# target of the folder's name), its main.cpp, its manual page's template
# program.6.in and program.json: the data that the install, the package, the
# web pages and README.md show (docs/adding-a-program.md). Its key table is
# made into text by scripts/lib/program_data.py, the one writer of the key
# texts that the build and scripts/refresh-docs share.

# The fields of program.json that every program sets, as <JSON path>=<variable>.
set(TRIO_PROGRAM_FIELDS
    title=program_title comment=program_comment categories=program_categories summary=program_summary
    description=program_description keywords=program_keywords about=program_about
    icon.background=program_icon_background icon.rows=program_icon_rows picture_alt=program_picture_alt
    screenshot.frame=program_screenshot_frame keys=program_keys)
# The fields that may be left out.
set(TRIO_PROGRAM_OPTIONAL_FIELDS
    random=program_random swipe=program_swipe icon.palette=program_icon_palette
    screenshot.keys=program_screenshot_keys)
set(TRIO_PROGRAM_DATA ${CMAKE_CURRENT_LIST_DIR}/../scripts/lib/program_data.py)

# trio_check_program(<folder> <program>): stops with a message that says what
# is missing when <folder>/<program> cannot be a program.
function(trio_check_program folder program)
  set(dir "${folder}/${program}")
  foreach(file CMakeLists.txt main.cpp program.json program.6.in)
    if(NOT EXISTS "${dir}/${file}")
      message(FATAL_ERROR "Program '${program}' (listed in TRIO_PROGRAMS) ships nothing: ${dir}/${file} is missing. "
                          "See docs/adding-a-program.md.")
    endif()
  endforeach()
endfunction()

# trio_read_program_json(<file>): sets the variables of
# TRIO_PROGRAM_FIELDS and TRIO_PROGRAM_OPTIONAL_FIELDS in the caller's scope,
# an array as a list and a boolean as ON or OFF.
function(trio_read_program_json file)
  file(READ "${file}" json)
  string(JSON type ERROR_VARIABLE error TYPE "${json}")
  if(NOT type STREQUAL "OBJECT")
    message(FATAL_ERROR "${file} is not a JSON object: ${error}")
  endif()
  foreach(entry IN LISTS TRIO_PROGRAM_FIELDS TRIO_PROGRAM_OPTIONAL_FIELDS)
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 path)
    list(GET entry 1 variable)
    string(REPLACE "." ";" path "${path}")
    string(JSON type ERROR_VARIABLE error TYPE "${json}" ${path})
    set(value "")
    if(type STREQUAL "ARRAY")
      string(JSON length LENGTH "${json}" ${path})
      if(length GREATER 0)
        math(EXPR last "${length} - 1")
        foreach(index RANGE ${last})
          string(JSON item GET "${json}" ${path} ${index})
          list(APPEND value "${item}")
        endforeach()
      endif()
    elseif(NOT error AND NOT type STREQUAL "NULL")
      string(JSON value GET "${json}" ${path})
    endif()
    set(${variable} "${value}" PARENT_SCOPE)
  endforeach()
endfunction()

# trio_python(<variable>): the Python interpreter that the build's scripts
# run on: the one find_package(Python3) found, or else python3 on the path.
function(trio_python variable)
  if(Python3_EXECUTABLE)
    set(${variable} "${Python3_EXECUTABLE}" PARENT_SCOPE)
  else()
    find_program(TRIO_PYTHON NAMES python3 REQUIRED)
    set(${variable} "${TRIO_PYTHON}" PARENT_SCOPE)
  endif()
endfunction()

# trio_program_data(<variable> <argument>...): what program_data.py prints
# for the arguments, without its last line end; it stops the configure step
# with the script's message when the script fails.
function(trio_program_data variable)
  trio_python(python)
  execute_process(COMMAND "${python}" "${TRIO_PROGRAM_DATA}" ${ARGN} OUTPUT_VARIABLE output
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_VARIABLE error RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${error}")
  endif()
  set(${variable} "${output}" PARENT_SCOPE)
endfunction()

# trio_program_texts(<file>): sets program_page_keys,
# program_index_about (the index's paragraph and key table),
# program_touch_attributes, program_man_keys and program_text_keys in the
# caller's scope from the key table of <file>.
function(trio_program_texts file)
  trio_program_data(texts texts "${file}")
  foreach(text page_keys index_about man_keys text_keys touch_attributes)
    string(JSON value GET "${texts}" ${text})
    set(program_${text} "${value}" PARENT_SCOPE)
  endforeach()
endfunction()

# trio_load_program(<folder> <program>): sets the program_* variables in the
# caller's scope from <folder>/<program>/program.json, and stops when one of
# TRIO_PROGRAM_FIELDS is empty.
macro(trio_load_program folder program)
  trio_check_program("${folder}" "${program}")
  trio_read_program_json("${folder}/${program}/program.json")
  # A macro's names are the caller's: these carry a prefix of their own.
  foreach(trio_field IN LISTS TRIO_PROGRAM_FIELDS)
    string(REGEX REPLACE "^(.*)=(.*)$" "\\1;\\2" trio_field "${trio_field}")
    list(GET trio_field 1 trio_field_variable)
    if("${${trio_field_variable}}" STREQUAL "")
      list(GET trio_field 0 trio_field_path)
      message(FATAL_ERROR "Program '${program}': ${folder}/${program}/program.json sets no ${trio_field_path}. "
                          "See docs/adding-a-program.md.")
    endif()
  endforeach()
  trio_program_texts("${folder}/${program}/program.json")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${folder}/${program}/program.json"
                                                                 "${TRIO_PROGRAM_DATA}")
endmacro()

# trio_count_word(<n> <variable>): a count of programs in running text, as
# program_data.py writes it ("one" to "twelve", the digits beyond).
function(trio_count_word n variable)
  trio_program_data(word count-word ${n})
  set(${variable} "${word}" PARENT_SCOPE)
endfunction()

# trio_capitalise(<text> <variable>): <text> with its first letter upper case.
function(trio_capitalise text variable)
  string(SUBSTRING "${text}" 0 1 initial)
  string(TOUPPER "${initial}" initial)
  string(SUBSTRING "${text}" 1 -1 rest)
  set(${variable} "${initial}${rest}" PARENT_SCOPE)
endfunction()

# trio_draw_icon(<packaging/draw_icon.py's options>...): draws the icon of the
# program last loaded (its program_icon_* variables) into the files that the
# options name (--svg, --png, --ico; --maskable for a web app's). Needs
# Python3_EXECUTABLE.
function(trio_draw_icon)
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/packaging/draw_icon.py --cell 16
                          --background ${program_icon_background} --palette ${program_icon_palette}
                          --rows ${program_icon_rows} ${ARGN}
                  COMMAND_ERROR_IS_FATAL ANY)
endfunction()
