# SPDX-License-Identifier: Zlib
# What trio_test() takes in every build (the Linux, Windows and web builds
# each define their own, as each runs a test program its own way):
#
#   trio_test(<name> LABELS <depth>... [HEAVY] SOURCES <file>... [LIBS <target>...] [PROGRAMS <program>...])
#
# LABELS: the test's depths, of TRIO_TEST_DEPTHS, which `ctest -L` selects
# by; a test without one stops the configure step. HEAVY: it keeps a core
# busy for seconds (fuzzers, soaks, valgrind), so CTest runs no two such
# programs' tests at once, and it carries the label long too, which the quick
# loop leaves out (docs/testing.md).
set(TRIO_TEST_DEPTHS rules pictures programs)
string(REPLACE ";" ", " trio_test_depths_text "${TRIO_TEST_DEPTHS}")

# trio_test_arguments(<name> <argument>...): sets arg_HEAVY, arg_SOURCES,
# arg_LIBS, arg_PROGRAMS and test_labels (the depths, and long for a HEAVY
# test) in the caller's scope.
macro(trio_test_arguments name)
  cmake_parse_arguments(arg "HEAVY" "" "LABELS;SOURCES;LIBS;PROGRAMS" ${ARGN})
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "trio_test(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_LABELS)
    message(FATAL_ERROR "trio_test(${name}) has no LABELS: give it its depths, of ${trio_test_depths_text} "
                        "(tests/test_arguments.cmake)")
  endif()
  foreach(trio_label IN LISTS arg_LABELS)
    if(NOT trio_label IN_LIST TRIO_TEST_DEPTHS)
      message(FATAL_ERROR "trio_test(${name}): LABELS ${trio_label} is none of the depths ${trio_test_depths_text}")
    endif()
  endforeach()
  set(test_labels ${arg_LABELS})
  if(arg_HEAVY)
    list(APPEND test_labels long)
  endif()
endmacro()

# trio_require_labels(): stops the configure step when a test of the current
# folder has no label; the folders that register tests with add_test() call it
# last.
function(trio_require_labels)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} LABELS labels)
    if(NOT labels)
      message(FATAL_ERROR "The test ${test} has no LABELS (docs/testing.md lists them)")
    endif()
  endforeach()
endfunction()
