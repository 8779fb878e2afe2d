# SPDX-License-Identifier: Zlib
# GoogleTest programs in the Windows build: GoogleTest built from Debian's
# sources (package googletest) with the cross compiler, and a trio_test() for
# the tests that start no program (the rules, the controls, the pictures);
# each runs as one CTest test under Wine, in the build's own Wine prefix (see
# wine.sh).
set(TRIO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(googletest_source /usr/src/googletest/googletest CACHE PATH "GoogleTest sources to build for Windows")
if(NOT EXISTS ${googletest_source}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${googletest_source} (Debian package googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# It defines the targets GTest::gtest and GTest::gtest_main itself.
add_subdirectory(${googletest_source} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

function(trio_test name)
  trio_test_arguments(${name} ${ARGN})
  if(arg_PROGRAMS)
    message(FATAL_ERROR "trio_test(${name}): a test that starts a program needs the Linux probe; "
                        "the Windows build registers none")
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE GTest::gtest_main ${arg_LIBS})
  # SDL3.dll beside the test, where Windows looks first; a test of the rules
  # alone needs no DLL, and then there is nothing to copy.
  set(dlls $<TARGET_RUNTIME_DLLS:${name}>)
  add_custom_command(TARGET ${name} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E $<IF:$<BOOL:${dlls}>,copy_if_different,true> ${dlls} $<TARGET_FILE_DIR:${name}>
                     COMMAND_EXPAND_LISTS)
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/wine.sh ${TRIO_WINE_PREFIX} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 900 LABELS "${test_labels}")
  if(arg_HEAVY)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK cpu_heavy)
  endif()
endfunction()
