# SPDX-License-Identifier: Zlib
# GoogleTest programs in the web build: GoogleTest built from Debian's sources
# (package googletest) with Emscripten, and a trio_test() for the tests that
# start no program (the rules, the controls, the pictures, the fuzzers); each
# runs as one CTest test under Node.js (the build's
# CMAKE_CROSSCOMPILING_EMULATOR).
set(googletest_source /usr/src/googletest/googletest CACHE PATH "GoogleTest sources to build for the web")
if(NOT EXISTS ${googletest_source}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${googletest_source} (Debian package googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# The browser runs one thread; so does this GoogleTest.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${googletest_source} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

function(trio_test name)
  trio_test_arguments(${name} ${ARGN})
  if(arg_PROGRAMS)
    message(FATAL_ERROR "trio_test(${name}): a test that starts a program needs the Linux probe; "
                        "the web build registers none")
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE GTest::gtest_main ${arg_LIBS})
  # Node.js, not a page; the exit status is GoogleTest's. The WebAssembly is
  # inside the script (SINGLE_FILE): older Emscripten would fetch() it as a
  # URL, which Node.js 18 and later have but cannot use for a file path.
  # The code is compiled as the programs' is; linking with -O1 leaves out
  # Binaryen's whole-program passes, the slowest step of the web build.
  target_link_options(${name} PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1 -O1)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 900 LABELS "${test_labels}")
  if(arg_HEAVY)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK cpu_heavy)
  endif()
endfunction()
