# SPDX-License-Identifier: Zlib
# Shared by the install and package tests: starting an installed program
# headless and checking which SDL it loaded. Sourced, not run.

fail() { echo "FAIL: $*" >&2; exit 1; }

# start_headless <program path> <probe library> <work folder>
# Starts the program with SDL's dummy driver, the probe preloaded to send a
# quit event after 5 frames, no library search path from the environment, and
# the dynamic loader's log in <work folder>. Fails unless the program ends
# with status 0, having written nothing, after 5 presented frames. The time
# limit only guards against a hang: a normal run takes well under a second.
start_headless() {
  local program=$1 probe=$2 work=$3 name status=0
  name=$(basename "$program")
  mkdir -p "$work/$name"
  env -u LD_LIBRARY_PATH SDL_VIDEO_DRIVER=dummy LD_PRELOAD="$probe" PROBE_MAX_FRAMES=5 \
    PROBE_LOG="$work/$name/probe.log" LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/$name/ld" \
    timeout 120 "$program" >"$work/$name/out" 2>"$work/$name/err" </dev/null || status=$?
  [ "$status" -ne 124 ] || fail "$name was still running after 120 s: taken for hung and killed"
  [ "$status" -eq 0 ] || fail "$name exited with status $status: $(head -c 500 "$work/$name/err")"
  [ ! -s "$work/$name/out" ] || fail "$name wrote to standard output: $(head -c 500 "$work/$name/out")"
  [ ! -s "$work/$name/err" ] || fail "$name wrote to standard error: $(head -c 500 "$work/$name/err")"
  grep -qx 'present 5' "$work/$name/probe.log" || fail "$name did not present 5 frames"
  grep -qx 'quit' "$work/$name/probe.log" || fail "$name did not shut SDL down"
}

# loaded_sdl <program name> <work folder>: the libSDL3 file that the dynamic
# loader initialised in the last start_headless run of that program.
loaded_sdl() {
  cat "$2/$1"/ld.* | sed -n 's|.*calling init: \(.*libSDL3\.so[.0-9]*\)$|\1|p' | head -n 1
}

# expect_sdl_under <program path> <work folder> <folder>: ldd resolves the
# program's libSDL3 into <folder>, and the last start_headless run of it
# initialised the libSDL3 found there.
expect_sdl_under() {
  local program=$1 work=$2 folder=$3 name resolved loaded
  name=$(basename "$program")
  resolved=$(env -u LD_LIBRARY_PATH ldd "$program" | awk '$1 ~ /^libSDL3/ { print $3 }')
  [ -n "$resolved" ] && resolved=$(realpath -m "$resolved")
  case "$resolved" in
    "$folder"/*) ;;
    *) fail "$name: ldd resolves libSDL3 to '$resolved', not into $folder" ;;
  esac
  loaded=$(loaded_sdl "$name" "$work")
  [ -n "$loaded" ] || fail "$name: the loader log names no libSDL3"
  loaded=$(realpath -m "$loaded")
  case "$loaded" in
    "$folder"/*) ;;
    *) fail "$name ran with $loaded, not the copy in $folder" ;;
  esac
}
