# SPDX-License-Identifier: Zlib
# trio_sdl_free_library(name sources...): a static library that must build
# without SDL: the shell's SDL-free part and the games' rules.
#
# Not linking SDL is not enough where SDL's headers sit in the compiler's own
# search path (/usr/include/SDL3 with Debian's libsdl3-dev). So the build tree
# gets a folder SDL3/ with a stub for every header that SDL 3 installs, each
# only an #error, and that folder comes first in such a library's search
# path: an SDL include in one of its files stops the build there.

set(TRIO_SDL_STUBS ${CMAKE_BINARY_DIR}/sdl-stubs)
get_target_property(sdl_include_dirs SDL3::Headers INTERFACE_INCLUDE_DIRECTORIES)
set(sdl_headers "")
foreach(dir IN LISTS sdl_include_dirs)
  file(GLOB found RELATIVE ${dir}/SDL3 ${dir}/SDL3/*.h)
  list(APPEND sdl_headers ${found})
endforeach()
list(REMOVE_DUPLICATES sdl_headers)
if(NOT "SDL.h" IN_LIST sdl_headers)
  message(FATAL_ERROR "No SDL3/SDL.h in SDL3::Headers' folders (${sdl_include_dirs}): cannot keep SDL out of the rules")
endif()
foreach(header IN LISTS sdl_headers)
  file(CONFIGURE OUTPUT ${TRIO_SDL_STUBS}/SDL3/${header}
       CONTENT "#error \"rules code must not use SDL: drawing, keys, titles and the clock belong in the controls, the view and main\"\n")
endforeach()

function(trio_sdl_free_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} BEFORE PRIVATE ${TRIO_SDL_STUBS})
endfunction()
