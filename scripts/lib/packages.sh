# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# The Debian packages that each command needs, in lists that scripts/setup and
# the other scripts pass to install_packages (scripts/lib/apt.sh).

# What configuring the build folder and building and running the programs
# need. The build folder's configuration asks for GoogleTest and Google
# Benchmark too, so that scripts/run and scripts/test share one build/;
# Python draws the icons and writes the copyright file (packaging/), and
# dpkg-buildflags gives the build Debian's hardening flags.
run_packages=(cmake ninja-build g++ libgtest-dev libbenchmark-dev python3 dpkg-dev)
# What the tests and the other scripts call besides: Xvfb, xdotool, import and
# convert (the X11 test, scripts/screenshots); valgrind (the soak tests,
# scripts/soak, bench/); desktop-file-validate, xmllint, dpkg-shlibdeps, file
# (CPack's Debian generator), readelf and strings (the install and package
# tests); clang-format (the formatting check); openbox, wmctrl, xwininfo
# (x11-utils), xset and xrdb (x11-xserver-utils), and weston with a libdecor
# plugin (the desktop tests); lintian and appstreamcli (appstream) check the
# package and its metainfo files. The package test names the
# package of every library that SDL may open, which it finds among the
# installed ones: libOpenGL.so.0 is the one that no other package here brings.
# Mesa's software OpenGL (llvmpipe, in libgl1-mesa-dri) gives Xvfb its GLX and
# the programs their OpenGL renderer in the scaled-picture tests; Xvfb's own
# dependencies bring it too, but only by way of libgl1's.
test_packages=(xvfb xdotool imagemagick valgrind desktop-file-utils libxml2-utils dpkg-dev file binutils libopengl0
  clang-format openbox wmctrl x11-utils x11-xserver-utils weston libdecor-0-plugin-1-cairo libgl1-mesa-dri lintian
  appstream)
# The Windows build (scripts/windows): the cross compiler and its objdump,
# Wine, GoogleTest's sources to build for Windows, and Python, which makes
# the programs' texts when the build is configured.
windows_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 googletest python3)
# The web build (scripts/web): Emscripten, Debian's own Node.js that runs its
# optimiser and the tests, Python's web server, GoogleTest's sources; and the
# browser that the page tests drive.
web_packages=(emscripten nodejs python3 googletest)
web_test_packages=(chromium)
# Fetching and unpacking SDL's Debian source package, and building it for
# Linux with the X11 and Wayland video drivers (with libdecor's title bars for
# compositors that draw none) and OpenGL.
sdl_fetch_packages=(dpkg-dev xz-utils)
sdl_build_packages=(patch pkg-config libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxfixes-dev
  libxss-dev libxkbcommon-dev libwayland-dev wayland-protocols libdecor-0-dev libegl-dev libgl-dev)
