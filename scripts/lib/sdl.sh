# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# SDL 3 for each target (linux, windows, web): Debian's libsdl3 source package
# fetched once, then built into the target's prefix under .deps with the
# options listed here. Every copy carries a stamp of its recipe, and only a
# copy whose recipe changed is built again. Also whether the system has an SDL
# for the Linux build. Needs root, deps, say and die (scripts/setup) and
# scripts/lib/apt.sh.

sdl_wanted_version=3.2.10
sdl_source="$deps/sdl-source"

# Every target: video with the software renderer and the dummy driver that the
# tests use; nothing of audio, camera, dialogs, GPU, Vulkan, OpenGL ES,
# haptics, sensors or power; no tests, examples or documentation.
sdl_common_options=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DSDL_TEST_LIBRARY=OFF -DSDL_TESTS=OFF -DSDL_EXAMPLES=OFF
  -DSDL_INSTALL_DOCS=OFF -DSDL_VIDEO=ON -DSDL_RENDER=ON -DSDL_DUMMYVIDEO=ON -DSDL_AUDIO=OFF -DSDL_CAMERA=OFF
  -DSDL_DIALOG=OFF -DSDL_GPU=OFF -DSDL_RENDER_GPU=OFF -DSDL_VULKAN=OFF -DSDL_RENDER_VULKAN=OFF -DSDL_OPENGLES=OFF
  -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF)
# Linux and Windows: a shared library optimised as Debian builds it (-O2), with
# the OpenGL renderer and the offscreen driver. Joystick and HIDAPI stay on
# since this SDL release does not link without them, but not HIDAPI's joystick
# drivers.
sdl_desktop_options=("-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_OPENGL=ON
  -DSDL_OFFSCREEN=ON -DSDL_JOYSTICK=ON -DSDL_HIDAPI=ON -DSDL_HIDAPI_JOYSTICK=OFF)
# Linux (Debian 12; Debian 13 has libsdl3-dev): the X11 and Wayland video
# drivers, with libdecor's title bars for compositors that draw none, and none
# of the system services; X11 alone where Wayland does not configure. The
# patches fix what the programs need and this release lacks; the Windows and
# web builds use none of the code they touch.
sdl_linux_options=(-DCMAKE_INSTALL_LIBDIR=lib -DSDL_X11=ON -DSDL_WAYLAND=ON -DSDL_WAYLAND_LIBDECOR=ON -DSDL_KMSDRM=OFF
  -DSDL_DBUS=OFF -DSDL_IBUS=OFF -DSDL_LIBUDEV=OFF -DSDL_PIPEWIRE=OFF -DSDL_PULSEAUDIO=OFF -DSDL_ALSA=OFF -DSDL_JACK=OFF
  -DSDL_SNDIO=OFF)
sdl_linux_fallback_options=(-DSDL_WAYLAND=OFF)
sdl_linux_patches=("$root"/scripts/sdl-patches/*.patch)
# Windows, cross-built with MinGW-w64: Debian's repacked source has no
# precompiled Direct3D shaders, so the Direct3D renderers are off. MinGW's ld
# writes the link time into a DLL's header unless told not to, which would make
# every build of SDL3.dll differ.
sdl_windows_toolchain="$root/cmake/mingw-w64-x86_64.cmake"
sdl_windows_options=("-DCMAKE_TOOLCHAIN_FILE=$sdl_windows_toolchain" -DSDL_RENDER_D3D=OFF -DSDL_RENDER_D3D11=OFF
  -DSDL_RENDER_D3D12=OFF "-DCMAKE_SHARED_LINKER_FLAGS=-Wl,--no-insert-timestamp")
# The web, with Emscripten's toolchain file: a static library whose software
# renderer draws into the canvas with the 2-D context; no WebGL, offscreen
# driver, joystick or HIDAPI. Built for a small download (docs/web.md):
# optimised for size and as LLVM bitcode (-flto), so that the programs' link
# drops what they never call; SDL_LEAN_AND_MEAN leaves out the fast blitters,
# run-length encoding, YUV and image conversion, and SDL_VIDEO_RENDER_SW keeps
# the software renderer, which lean would leave out too. SDL's web code uses
# the macro EM_JS_DEPS, which Emscripten 3.1.6 of Debian 12 lacks (3.1.69 of
# Debian 13 has it): there the shim defines it empty, as that release links
# the helpers it names anyway.
sdl_web_options=("-DCMAKE_C_FLAGS_RELEASE=-Oz -flto -DNDEBUG -DSDL_LEAN_AND_MEAN=1 -DSDL_VIDEO_RENDER_SW=1"
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_OPENGL=OFF -DSDL_OFFSCREEN=OFF -DSDL_JOYSTICK=OFF -DSDL_HIDAPI=OFF)
sdl_web_em_js_deps_shim="$root/web/em_js_deps.h"

# The Linux SDL, which Debian 12's package carries, is compiled and linked
# with the flags Debian's packages get, as the programs are
# (cmake/debian_build_flags.cmake): dpkg-buildflags' with all hardening on
# (the stack protector, _FORTIFY_SOURCE, control-flow protection, read-only
# relocations, immediate binding), without its -O and -g, which SDL's build
# type sets, and without its prefix maps, which name this folder (sdl_build
# maps SDL's own folders). Sets sdl_debian_c_flags and sdl_debian_link_flags;
# without dpkg-buildflags (dpkg-dev, which the build installs) they name its
# absence, so the recipe differs and the build is done again once it is there.
sdl_debian_flags() {
  sdl_debian_c_flags=()
  sdl_debian_link_flags=()
  if ! command -v dpkg-buildflags >/dev/null; then
    sdl_debian_c_flags=(no-dpkg-buildflags)
    return 0
  fi
  local kind flag
  for kind in CPPFLAGS CFLAGS LDFLAGS; do
    for flag in $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$kind"); do
      case "$flag" in
        -O* | -g | -ffile-prefix-map=* | -fdebug-prefix-map=*) ;;
        *) if [ "$kind" = LDFLAGS ]; then sdl_debian_link_flags+=("$flag"); else sdl_debian_c_flags+=("$flag"); fi ;;
      esac
    done
  done
}

# Sets what building SDL for the target takes: sdl_target_prefix, sdl_options,
# sdl_c_flags (the target's own C flags, before those sdl_build adds),
# sdl_fallback_options (tried when the options do not configure),
# sdl_patches and sdl_recipe_files (other files the build reads). The web
# needs Emscripten installed; its folder (sdl_emscripten_root) is
# TRIO_EMSCRIPTEN_ROOT when set.
sdl_settle() {
  sdl_target=$1
  sdl_c_flags=()
  sdl_fallback_options=()
  sdl_patches=()
  sdl_recipe_files=()
  case "$sdl_target" in
    linux)
      sdl_target_prefix="$deps/sdl3"
      sdl_debian_flags
      sdl_options=("${sdl_common_options[@]}" "${sdl_desktop_options[@]}" "${sdl_linux_options[@]}"
        "-DCMAKE_SHARED_LINKER_FLAGS=${sdl_debian_link_flags[*]}")
      sdl_c_flags=("${sdl_debian_c_flags[@]}")
      sdl_fallback_options=("${sdl_linux_fallback_options[@]}")
      sdl_patches=("${sdl_linux_patches[@]}")
      ;;
    windows)
      sdl_target_prefix="$deps/sdl3-mingw"
      sdl_options=("${sdl_common_options[@]}" "${sdl_desktop_options[@]}" "${sdl_windows_options[@]}")
      sdl_recipe_files=("$sdl_windows_toolchain")
      ;;
    web)
      sdl_target_prefix="$deps/sdl3-web"
      sdl_emscripten_root=${TRIO_EMSCRIPTEN_ROOT:-$(em-config EMSCRIPTEN_ROOT)}
      sdl_options=("${sdl_common_options[@]}" "${sdl_web_options[@]}"
        "-DCMAKE_TOOLCHAIN_FILE=$sdl_emscripten_root/cmake/Modules/Platform/Emscripten.cmake")
      if ! grep -rqs 'define EM_JS_DEPS' "$sdl_emscripten_root/system/include/emscripten/"; then
        sdl_c_flags=(-include "$sdl_web_em_js_deps_shim")
        sdl_recipe_files=("$sdl_web_em_js_deps_shim")
      fi
      ;;
    *) die "unknown SDL target '$1' (linux, windows or web)" ;;
  esac
}

# The compiler that builds SDL for the target, by its version line.
sdl_compiler() {
  case "$sdl_target" in
    linux) cc --version 2>/dev/null | head -n 1 || true ;;
    windows) x86_64-w64-mingw32-gcc-posix --version 2>/dev/null | head -n 1 || true ;;
    web) echo "emscripten $(tr -d '"' <"$sdl_emscripten_root/emscripten-version.txt")" ;;
  esac
}

# The stamp of the settled target's recipe, an item a line: the SDL version,
# the target and its compiler, the options, the files the build reads and the
# build steps. The repository's own paths are relative, so that a copy of
# .deps in another checkout is reused.
sdl_recipe() {
  local item file lines
  lines=$(
    echo "SDL $sdl_wanted_version from Debian's libsdl3 source package (trixie)"
    echo "target $sdl_target"
    echo "compiler $(sdl_compiler)"
    for item in "${sdl_options[@]}"; do echo "option $item"; done
    for item in "${sdl_c_flags[@]}"; do echo "C flag $item"; done
    for item in "${sdl_fallback_options[@]}"; do echo "fallback option $item"; done
    for file in "${sdl_patches[@]}"; do echo "patch $file $(sha256sum <"$file" | cut -d ' ' -f 1)"; done
    for file in "${sdl_recipe_files[@]}"; do echo "file $file $(sha256sum <"$file" | cut -d ' ' -f 1)"; done
    echo "steps $(declare -f sdl_build | sha256sum | cut -d ' ' -f 1)"
  )
  printf '%s\n' "${lines//"$root/"/}"
}

# True when the target's prefix holds a finished SDL of this recipe.
sdl_is_current() {
  sdl_settle "$1"
  [ -f "$sdl_target_prefix/.sdl-version" ] && [ "$(cat "$sdl_target_prefix/.sdl-recipe" 2>/dev/null)" = "$(sdl_recipe)" ]
}

# Builds SDL for the target unless its prefix holds one of this recipe.
sdl_ensure() {
  sdl_is_current "$1" || sdl_build "$1"
}

# Sets sdl_srcdir and sdl_version to SDL's unpacked Debian source package,
# fetched once into .deps/sdl-source for every target.
fetch_sdl_source() {
  if [ -f "$sdl_source/.complete" ]; then
    local unpacked_name
    read -r sdl_version unpacked_name <"$sdl_source/.complete"
    sdl_srcdir="$sdl_source/$(basename "$unpacked_name")"
    [ -d "$sdl_srcdir" ] && return 0
  fi
  install_packages "${sdl_fetch_packages[@]}"
  local work="$sdl_source.partial" log="$deps/sdl-fetch.log" uri
  rm -rf "$work" "$sdl_source"
  mkdir -p "$work"/{apt/lists/partial,apt/cache/archives/partial,src}
  uri=$(debian_archive_uri)
  [ -n "$uri" ] || die "fetching SDL 3 failed: no Debian archive found in the apt sources"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri trixie main" >"$work/apt/sources.list"
  # A private list and state folder: the machine's own apt configuration stays untouched.
  local apt_opts=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o APT::Sandbox::User=root)
  say "fetching SDL $sdl_wanted_version source (Debian trixie libsdl3)"
  apt-get "${apt_opts[@]}" update >>"$log" 2>&1 || die "fetching SDL 3 failed: apt could not read the trixie source index; see $log"
  sdl_version=$(apt-cache "${apt_opts[@]}" showsrc libsdl3 2>>"$log" | awk '/^Version:/ { print $2 }' |
    grep -F "$sdl_wanted_version+" | head -n 1 || true)
  [ -n "$sdl_version" ] || die "fetching SDL 3 failed: trixie has no libsdl3 $sdl_wanted_version source package; see $log"
  (cd "$work/src" && apt-get "${apt_opts[@]}" source "libsdl3=$sdl_version") >>"$log" 2>&1 ||
    die "fetching SDL 3 failed: apt-get source libsdl3=$sdl_version; see $log"
  local unpacked
  unpacked=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'libsdl3-*' | head -n 1)
  [ -n "$unpacked" ] || die "fetching SDL 3 failed: the source package did not unpack; see $log"
  # Only the unpacked tree is kept, under its final name once it is whole.
  mkdir -p "$sdl_source"
  mv "$unpacked" "$sdl_source/"
  rm -rf "$work"
  sdl_srcdir="$sdl_source/$(basename "$unpacked")"
  echo "$sdl_version $(basename "$unpacked")" >"$sdl_source/.complete"
}

# Runs a build command with its whole output appended to a log, and shows its
# progress as a line for every tenth of the steps.
build_with_progress() {
  local label=$1 log=$2
  shift 2
  "$@" 2>&1 | tee -a "$log" | awk -v label="$label" '
    match($0, /^\[[0-9]+\/[0-9]+\]/) {
      split(substr($0, 2, RLENGTH - 2), n, "/")
      tenth = int(10 * n[1] / n[2])
      if (tenth > shown) { shown = tenth; printf "%s: %d%% (%d of %d steps)\n", label, 10 * tenth, n[1], n[2]; fflush() }
    }'
}

# Builds SDL for the target (linux, windows or web) into its prefix and stamps
# it with its version and recipe. The Linux build's packages are installed
# here; the other targets' scripts install their toolchains first.
sdl_build() {
  sdl_settle "$1"
  if [ "$sdl_target" = linux ]; then
    install_packages "${sdl_fetch_packages[@]}" "${sdl_build_packages[@]}"
    # Again, now that dpkg-buildflags is there.
    sdl_settle linux
  fi
  fetch_sdl_source
  local prefix=$sdl_target_prefix work="$deps/sdl-build-$sdl_target" log="$deps/sdl-build-$sdl_target.log"
  local src=$sdl_srcdir recipe patch
  recipe=$(sdl_recipe)
  if grep -qs '^target ' "$prefix/.sdl-recipe"; then
    say "the recipe of SDL for $sdl_target changed:"
    diff "$prefix/.sdl-recipe" <(printf '%s\n' "$recipe") | sed -n 's/^</  was:/p; s/^>/  now:/p' | head -n 12 || true
  elif [ -d "$prefix" ]; then
    say "SDL for $sdl_target in ${prefix#"$root/"} has no stamp of its recipe in this form"
  fi
  rm -rf "$prefix.partial" "$work"
  : >"$log"
  mkdir -p "$work"
  if [ ${#sdl_patches[@]} -gt 0 ]; then
    # Patched in a copy: the shared source stays as Debian ships it.
    cp -a "$sdl_srcdir" "$work/src"
    src="$work/src"
    for patch in "${sdl_patches[@]}"; do
      patch -d "$src" -p1 --batch <"$patch" >>"$log" 2>&1 || die "patching SDL 3 failed at $(basename "$patch"); see $log"
    done
  fi
  say "building SDL $sdl_version for $sdl_target into ${prefix#"$root/"} (a few minutes, once)"
  # The folders compiled from and built in get fixed names in all the compiler
  # writes (__FILE__ in SDL's messages, debug information), so that the
  # library holds no path of this checkout and is the same built anywhere.
  local c_flags=("${sdl_c_flags[@]}" "-ffile-prefix-map=$src=sdl3" "-ffile-prefix-map=$work/build=.")
  local configure=(cmake -S "$src" -B "$work/build" "${sdl_options[@]}" "-DCMAKE_C_FLAGS=${c_flags[*]}"
    "-DCMAKE_INSTALL_PREFIX=$prefix.partial")
  if ! "${configure[@]}" >>"$log" 2>&1; then
    [ ${#sdl_fallback_options[@]} -gt 0 ] || die "building SDL 3 for $sdl_target failed at configure; see $log"
    say "SDL for $sdl_target did not configure; trying again with ${sdl_fallback_options[*]}" | tee -a "$log"
    rm -rf "$work/build"
    "${configure[@]}" "${sdl_fallback_options[@]}" >>"$log" 2>&1 ||
      die "building SDL 3 for $sdl_target failed at configure; see $log"
  fi
  build_with_progress "setup: building SDL for $sdl_target" "$log" cmake --build "$work/build" -j "$(nproc)" ||
    die "building SDL 3 for $sdl_target failed at compile; see $log"
  cmake --install "$work/build" >>"$log" 2>&1 || die "building SDL 3 for $sdl_target failed at install; see $log"
  # The files of SDL's source that went into the build, compiled or included,
  # from the compiler's dependency lists that Ninja keeps, a path a line
  # relative to the source: the downloads carry the notices of those files.
  ninja -C "$work/build" -t deps 2>>"$log" | sed -n "s|^    $src/||p" | LC_ALL=C sort -u >"$prefix.partial/.sdl-sources"
  [ -s "$prefix.partial/.sdl-sources" ] || die "building SDL 3 for $sdl_target: Ninja lists none of its sources; see $log"
  echo "$sdl_version" >"$prefix.partial/.sdl-version"
  printf '%s\n' "$recipe" >"$prefix.partial/.sdl-recipe"
  # Only a finished install gets the final name, so a broken build is never reused.
  rm -rf "$prefix"
  mv "$prefix.partial" "$prefix"
  rm -rf "$work"
}

# True when the package's installed (or, with "candidate", installable)
# version is at least SDL 3.2.
libsdl3_dev_is_recent() {
  local version
  if [ "$1" = installed ]; then
    version=$(dpkg-query -W -f='${Status} ${Version}' libsdl3-dev 2>/dev/null |
      awk '$3 == "installed" { print $4 }')
  else
    version=$(apt-cache policy libsdl3-dev 2>/dev/null | awk '$1 == "Candidate:" && $2 != "(none)" { print $2 }')
  fi
  [ -n "$version" ] && dpkg --compare-versions "$version" ge 3.2
}

# True when CMake finds an SDL 3.2 or newer without help. The probe enables
# C++ as the project does: that is what makes CMake look in the multiarch
# folders such as /usr/lib/x86_64-linux-gnu/cmake.
system_sdl_found() {
  local probe="$deps/sdl-probe"
  rm -rf "$probe" && mkdir -p "$probe/src"
  cat >"$probe/src/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.25)
project(probe LANGUAGES CXX)
find_package(SDL3 3.2 CONFIG REQUIRED COMPONENTS SDL3-shared)
CM
  local found=0
  cmake -S "$probe/src" -B "$probe/build" >/dev/null 2>&1 || found=1
  rm -rf "$probe"
  return "$found"
}
