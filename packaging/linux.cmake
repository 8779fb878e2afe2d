# SPDX-License-Identifier: Zlib
# The Linux part of the install (packaging/CMakeLists.txt includes it): the
# manual pages, desktop entries, icons and metainfo of trio_ship_linux, and
# trio_package_linux: the copyright file, changelog and lintian overrides, and
# the Debian package (CPack).

# The manual pages are compressed as Debian's tools do.
find_program(TRIO_GZIP gzip REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             draw_icon.py copyright.py program.desktop.in program.metainfo.xml.in copyright.in changelog.in
             lintian-overrides.in deb_member_modes.py ${PROJECT_SOURCE_DIR}/LICENSE)
execute_process(
  COMMAND ${Python3_EXECUTABLE} -c [=[
import datetime, email.utils, sys
day = datetime.datetime.strptime(sys.argv[1], "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
print(email.utils.format_datetime(day) + ";" + str(int(day.timestamp())))]=] ${TRIO_RELEASE_DATE}
  OUTPUT_VARIABLE release_date OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "TRIO_RELEASE_DATE '${TRIO_RELEASE_DATE}' is not a date YYYY-MM-DD")
endif()
list(GET release_date 0 release_date_rfc2822)
list(GET release_date 1 release_date_epoch)
# Programs go where Debian puts games, beside bin/.
set(program_dir games)
set(doc_dir "${CMAKE_INSTALL_DATADIR}/doc/sdl-trio")

# trio_xml_text(<text> <variable>): <text> with XML's special characters escaped.
function(trio_xml_text text variable)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# trio_ship_linux(program): the program's manual page, desktop entry, icons
# and metainfo, in the install component of the program's name.
function(trio_ship_linux program)
  trio_install_strip("${TRIO_PROGRAM_DIR}/${program}" COMPONENT ${program})
  set(out ${CMAKE_CURRENT_BINARY_DIR})
  set(folder ${PROJECT_SOURCE_DIR}/${program})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder}/program.6.in)

  # The manual page: its folder's text with the KEYS section from the key table.
  file(READ ${folder}/program.6.in man_page)
  string(REPLACE "@KEYS@" "${program_man_keys}" man_page "${man_page}")
  file(WRITE ${out}/${program}.6 "${man_page}")
  execute_process(COMMAND ${TRIO_GZIP} -9n -c INPUT_FILE ${out}/${program}.6 OUTPUT_FILE ${out}/${program}.6.gz
                  COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${out}/${program}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT ${program})

  set(desktop_name "${program_title}")
  set(desktop_comment "${program_comment}")
  list(JOIN program_categories ";" desktop_categories)
  string(APPEND desktop_categories ";")
  list(JOIN program_keywords ";" desktop_keywords)
  string(APPEND desktop_keywords ";")
  set(desktop_program "${program}")
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/program.desktop.in ${out}/${program}.desktop @ONLY)
  install(FILES ${out}/${program}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT ${program})

  # One drawing, as SVG and at each size a desktop may ask for.
  set(icon_sizes 16 32 48 64 128 256)
  set(png_args "")
  foreach(size IN LISTS icon_sizes)
    file(MAKE_DIRECTORY ${out}/icons/${size})
    list(APPEND png_args --png ${size} ${out}/icons/${size}/${program}.png)
  endforeach()
  trio_draw_icon(--svg ${out}/${program}.svg ${png_args})
  install(FILES ${out}/${program}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          COMPONENT ${program})
  foreach(size IN LISTS icon_sizes)
    install(FILES ${out}/icons/${size}/${program}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT ${program})
  endforeach()

  # The software centre's page.
  set(metainfo_id "org.sdltrio.${program}")
  set(metainfo_description "")
  foreach(paragraph IN LISTS program_description)
    trio_xml_text("${paragraph}" paragraph)
    string(APPEND metainfo_description "    <p>${paragraph}</p>\n")
  endforeach()
  set(metainfo_categories "")
  foreach(category IN LISTS program_categories)
    string(APPEND metainfo_categories "    <category>${category}</category>\n")
  endforeach()
  set(metainfo_keywords "")
  foreach(keyword IN LISTS program_keywords)
    trio_xml_text("${keyword}" keyword)
    string(APPEND metainfo_keywords "    <keyword>${keyword}</keyword>\n")
  endforeach()
  foreach(field description categories keywords)
    string(REGEX REPLACE "\n$" "" metainfo_${field} "${metainfo_${field}}")
  endforeach()
  trio_xml_text("${program_picture_alt}" metainfo_caption)
  trio_xml_text("${program_title}" metainfo_name)
  trio_xml_text("${program_comment}" metainfo_summary)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/program.metainfo.xml.in ${out}/${metainfo_id}.metainfo.xml @ONLY)
  install(FILES ${out}/${metainfo_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
          COMPONENT ${program})
endfunction()

# trio_wrap_text(<text> <indent> <variable>): <text> in lines of at most 72
# characters, each starting with <indent>.
function(trio_wrap_text text indent variable)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE " " ";" words "${text}")
  set(wrapped "")
  set(line "")
  foreach(word IN LISTS words)
    string(REPLACE "<semicolon>" ";" word "${word}")
    string(LENGTH "${indent}${line} ${word}" length)
    if(line STREQUAL "")
      set(line "${word}")
    elseif(length GREATER 72)
      string(APPEND wrapped "${indent}${line}\n")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  set(${variable} "${wrapped}${indent}${line}" PARENT_SCOPE)
endfunction()

# trio_package_linux(): the package's own files and the Debian package, once
# every program is shipped (a macro: CPack reads its settings from the
# directory's scope).
macro(trio_package_linux)
  set(package_version "${PROJECT_VERSION}-${TRIO_PACKAGE_RELEASE}")
  # The project's paragraphs: the holder and the licence text of LICENSE, in
  # the copyright format's layout (an indented line each, " ." for a blank).
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
  string(REGEX MATCH "^Copyright \\(C\\) ([^\n]+)\n" holder_line "${license_text}")
  set(copyright_holder "${CMAKE_MATCH_1}")
  if(copyright_holder STREQUAL "")
    message(FATAL_ERROR "packaging: LICENSE does not start with a line 'Copyright (C) <year> <holder>'")
  endif()
  string(LENGTH "${holder_line}" holder_length)
  string(SUBSTRING "${license_text}" ${holder_length} -1 license_text)
  string(STRIP "${license_text}" license_text)
  string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
  string(REPLACE "\n" "\n " license_text " ${license_text}")
  configure_file(copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright.project @ONLY)
  set(copyright_args "")
  if(TRIO_PRIVATE_SDL)
    # A package that carries SDL carries its licence terms: the copyright file
    # of the Debian source package it was built from (scripts/setup keeps it).
    file(GLOB sdl_copyright_found "${sdl_prefix}/../sdl-source/libsdl3-*/debian/copyright")
    list(SORT sdl_copyright_found)
    list(POP_BACK sdl_copyright_found sdl_copyright_default)
    set(TRIO_SDL_COPYRIGHT "${sdl_copyright_default}"
        CACHE FILEPATH "The Debian copyright file of the source of the SDL that the install carries")
    if(NOT EXISTS "${TRIO_SDL_COPYRIGHT}")
      message(FATAL_ERROR "packaging: the install carries SDL, but its Debian copyright file is not found; "
                          "set TRIO_SDL_COPYRIGHT")
    endif()
    file(READ "${sdl_prefix}/.sdl-version" sdl_version)
    string(STRIP "${sdl_version}" sdl_version)
    set(copyright_args "${TRIO_SDL_COPYRIGHT}" sdl3
        "SDL ${sdl_version}, in /usr/${TRIO_PRIVATE_LIBDIR}: the copyright of Debian's libsdl3 source package, \
its file patterns under sdl3/.")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TRIO_SDL_COPYRIGHT}")
  endif()
  execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/copyright.py
                          ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/copyright.project
                          ${copyright_args}
                  COMMAND_ERROR_IS_FATAL ANY)

  if(os_codename STREQUAL "")
    set(os_codename unstable)
  endif()
  configure_file(changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian @ONLY)
  execute_process(COMMAND ${TRIO_GZIP} -9n -c INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian
                  OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)
  configure_file(lintian-overrides.in ${CMAKE_CURRENT_BINARY_DIR}/lintian-overrides @ONLY NEWLINE_STYLE UNIX)

  if(TRIO_PACKAGE_FILES)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz
            DESTINATION ${doc_dir})
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
            RENAME sdl-trio)
  endif()

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME sdl-trio)
  set(CPACK_PACKAGE_VENDOR "The sdl-trio developers")
  set(CPACK_PACKAGE_CONTACT "${TRIO_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_RELEASE "${TRIO_PACKAGE_RELEASE}")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TRIO_HOMEPAGE}")
  list(LENGTH titles count)
  trio_count_word(${count} count_word)
  trio_capitalise(${count_word} count_capital)
  list(POP_BACK titles last_title)
  list(JOIN titles ", " title_text)
  if(titles)
    string(APPEND title_text " and ")
  endif()
  string(APPEND title_text "${last_title}")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${title_text}: ${count_word} small SDL 3 programs")
  # The programs' summaries, in lines of at most 72 characters.
  list(JOIN summaries "; " about)
  trio_wrap_text("${about}." "" about)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "${count_capital} small desktop programs that share one SDL 3 application shell:\n${about}")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_STRIP_FILES ON)
  # Libraries the programs link: found by dpkg-shlibdeps, which also looks into
  # the private folder for the SDL that the package itself carries.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  if(TRIO_PRIVATE_SDL)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "usr/${TRIO_PRIVATE_LIBDIR}")
    # The private SDL opens its video libraries at run time (dlopen), so
    # dpkg-shlibdeps cannot see them. X11 is what it needs to show a window
    # on most desktops; Wayland and OpenGL are used when present, and on a
    # Wayland compositor that draws no title bars libdecor and one of its
    # plugins draw them.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6, libxcursor1, libxi6, libxfixes3, libxrandr2, libxss1")
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
        "libwayland-client0, libwayland-cursor0, libwayland-egl1, libxkbcommon0, libdecor-0-0, \
libdecor-0-plugin-1-cairo | libdecor-0-plugin-1, libegl1, libgl1, libopengl0")
  endif()
  # CPack dates the package's files SOURCE_DATE_EPOCH when it is set: the
  # release's midnight (UTC) unless the caller sets another, so that the same
  # build always gives the same package.
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/cpack_dates.cmake "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${release_date_epoch})
endif()
")
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack_dates.cmake)
  # The install makes its folders under the caller's umask (CMake's folder
  # permissions do not undo it); they get mode 0755, as Debian wants them,
  # before CPack packs them. The install rules set each file's mode.
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/cpack_folder_modes.cmake [=[
file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    file(CHMOD "${folder}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
         WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
]=])
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_BINARY_DIR}/cpack_folder_modes.cmake)
  # CPack's package file takes its members' modes from the umask too.
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/cpack_member_modes.cmake "execute_process(COMMAND \"${Python3_EXECUTABLE}\" \
\"${CMAKE_CURRENT_SOURCE_DIR}/deb_member_modes.py\" \${CPACK_PACKAGE_FILES} COMMAND_ERROR_IS_FATAL ANY)
")
  set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_BINARY_DIR}/cpack_member_modes.cmake)
  include(CPack)
endmacro()
