#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Adding a program takes its folder and its name in the list of the top-level
# CMakeLists.txt, nothing else. In a copy of the tree, checkpane is made from
# tilepane (its folder copied, the names in it changed) and added to the list;
# the copy then configures, builds checkpane and the header check (which must
# include checkpane's headers), installs checkpane with its manual page,
# desktop entry, icon and metainfo, and makes its web page, index section and
# manifest shortcut, each with its keys from its program.json, and stops at a
# touch key that its page would split apart or a key that repeats on touch but
# has no touch key.
# Then a listed program whose folder lacks main.cpp, program.json or
# program.6.in, or a field of program.json, stops the configure step with a
# message that names what is missing.
#
#   fourth_program.sh <source tree> <work dir> <SDL3_DIR> <generator> <C++ compiler>
set -euo pipefail
source_tree=$1 work=$2 sdl_dir=$3 generator=$4 compiler=$5
fail() { printf 'fourth_program: %s\n' "$*" >&2; exit 1; }
# shellcheck source=../scripts/lib/files.sh
source "$source_tree/scripts/lib/files.sh"

# copy_tree <dest>: the tracked files of the source tree, with the same SDL
# set-up.
copy_tree() {
  mkdir -p "$1"
  tracked_files "$source_tree" | (cd "$source_tree" && xargs -d '\n' -r cp --parents -t "$1")
  [ -f "$1/CMakeLists.txt" ] || fail "copying the source tree gave no CMakeLists.txt"
  [ ! -e "$source_tree/.deps" ] || ln -s "$(realpath "$source_tree/.deps")" "$1/.deps"
}

# add_checkpane <tree>: tilepane's folder copied as checkpane, renamed inside,
# and checkpane at the end of the list.
add_checkpane() {
  cp -r "$1/tilepane" "$1/checkpane"
  sed -i 's/tilepane/checkpane/g; s/Tilepane/Checkpane/g; s/TILEPANE/CHECKPANE/g' "$1"/checkpane/*
  sed -i 's/^set(TRIO_PROGRAMS \(.*\))$/set(TRIO_PROGRAMS \1 checkpane)/' "$1/CMakeLists.txt"
  grep -qx 'set(TRIO_PROGRAMS .* checkpane)' "$1/CMakeLists.txt" || fail "no list line to add checkpane to"
}

# edit_json <file> <python statement on d>: changes the JSON file in place.
edit_json() {
  python3 -c 'import json, sys
d = json.load(open(sys.argv[1]))
exec(sys.argv[2])
json.dump(d, open(sys.argv[1], "w"))' "$1" "$2"
}

configure() {
  local tree=$1
  shift
  cmake -S "$tree" -B "$tree/build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" -DSDL3_DIR="$sdl_dir" \
    -DTRIO_TESTS=ON "$@"
}

rm -rf "$work"
tree="$work/tree"
copy_tree "$tree"
add_checkpane "$tree"
diff -r -q "$tree/tilepane" "$tree/checkpane" >/dev/null && fail "checkpane's folder is tilepane's unchanged"

configure "$tree" >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configuring with checkpane failed"; }
cmake --build "$tree/build" -j 2 --target checkpane header_check >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log"; fail "building checkpane and the header check failed"; }
for header in "$tree"/checkpane/*.h; do
  name="checkpane/$(basename "$header")"
  grep -qxF "#include \"$name\"" "$tree/build/tests/headers/all_headers.cpp" || fail "the header check leaves out $name"
done

prefix="$work/prefix"
cmake --install "$tree/build" --prefix "$prefix" --component checkpane >"$work/install.log" ||
  fail "installing checkpane failed"
[ -x "$prefix/games/checkpane" ] || fail "no games/checkpane installed"
man_page=$(zcat "$prefix/share/man/man6/checkpane.6.gz")
grep -q '^\.TH CHECKPANE 6 ' <<<"$man_page" || fail "no manual page of checkpane installed"
[[ "$man_page" == *$'\n.SH KEYS\n.TP\n.B Escape\nQuit.\n'* ]] ||
  fail "checkpane's manual page has not its keys from its program.json"
appstreamcli validate --no-net "$prefix/share/metainfo/org.sdltrio.checkpane.metainfo.xml" >"$work/appstream.log" ||
  { cat "$work/appstream.log"; fail "checkpane's metainfo is missing or not valid"; }
entry="$prefix/share/applications/checkpane.desktop"
[ -f "$entry" ] || fail "no desktop entry installed"
desktop-file-validate "$entry" || fail "checkpane.desktop is not valid"
grep -qx 'Name=Checkpane' "$entry" || fail "checkpane.desktop does not carry checkpane's name"
grep -qx 'Exec=env SDL_RENDER_VSYNC=1 checkpane' "$entry" || fail "checkpane.desktop does not start checkpane"
icon="$prefix/share/icons/hicolor/scalable/apps/checkpane.svg"
[ -f "$icon" ] || fail "no icon installed"
cmp -s "$icon" "$tree/build/packaging/tilepane.svg" || fail "checkpane's icon is not tilepane's picture"

# The web pages, as the web build makes them, without Emscripten.
python3 "$tree/web/site.py" pages "$work/pages" >/dev/null || fail "making the web pages failed"
page="$work/pages/checkpane.html"
[ -f "$page" ] || fail "no checkpane.html"
grep -qF '<script src="checkpane.js"></script>' "$page" || fail "checkpane.html does not load checkpane.js"
grep -qF '<script>startProgram(createCheckpane, "Checkpane");</script>' "$page" ||
  fail "checkpane.html does not start createCheckpane"
grep -qF '<nav><a href="./">Stackdrop, Wormtrail, Tilepane, Checkpane</a></nav>' "$page" ||
  fail "checkpane.html does not name the four programs"
grep -qF '<h2><a href="checkpane.html">Checkpane</a></h2>' "$work/pages/index.html" ||
  fail "the index has no section for checkpane"
grep -qF '<p>Four small programs' "$work/pages/index.html" || fail "the index does not count four programs"
grep -qF '{ "name": "Checkpane", "url": "checkpane.html", "icons": [{ "src": "checkpane-192.png"' \
  "$work/pages/site.webmanifest" || fail "the manifest has no shortcut to checkpane"
grep -qF 'data-touch-keys="ArrowUp:' "$work/pages/stackdrop.html" || fail "stackdrop.html has no on-screen keys"
! grep -q 'data-touch-keys\|data-swipe' "$page" ||
  fail "checkpane.html has on-screen keys, but its program.json names none"
grep -qF '<p class="keys"><kbd>Escape</kbd> quit.</p>' "$page" || fail "checkpane.html has not its keys"
# A touch key that page.js would split apart stops the pages, and so does a
# key that repeats on touch but has no touch key.
bad_keys=(
  "d['keys'][0]['touch'] = [{'code': 'Enter', 'face': 'New, again', 'name': 'New game'}]|the touch key 'Enter:New, again:New game'"
  "d['keys'][0]['repeat'] = True|repeats on touch but has no touch key"
)
cp "$tree/checkpane/program.json" "$work/program.json"
for entry in "${bad_keys[@]}"; do
  change=${entry%%|*} message=${entry#*|}
  cp "$work/program.json" "$tree/checkpane/program.json"
  edit_json "$tree/checkpane/program.json" "$change"
  python3 "$tree/web/site.py" pages "$work/bad-pages" >"$work/bad-pages.log" 2>&1 &&
    fail "after $change the web pages were made"
  said=$(tr '\n' ' ' <"$work/bad-pages.log" | tr -s ' ')
  [[ "$said" == *"Program 'checkpane': "*"$message"* ]] ||
    { cat "$work/bad-pages.log"; fail "after $change: no message that $message"; }
done
cp "$work/program.json" "$tree/checkpane/program.json"

# A listed program that ships nothing: each case removes or empties one thing
# in a fresh copy and expects the configure step to stop with its message.
cases=(
  "rm checkpane/main.cpp|checkpane/main.cpp is missing"
  "rm checkpane/program.json|checkpane/program.json is missing"
  "rm checkpane/program.6.in|checkpane/program.6.in is missing"
  "edit_json checkpane/program.json d.pop('comment')|checkpane/program.json sets no comment"
  "edit_json checkpane/program.json d.get('icon').pop('rows')|checkpane/program.json sets no icon.rows"
)
for entry in "${cases[@]}"; do
  change=${entry%%|*} message=${entry#*|}
  broken="$work/broken"
  rm -rf "$broken"
  copy_tree "$broken"
  add_checkpane "$broken"
  (cd "$broken" && $change)
  if configure "$broken" -DTRIO_TESTS=OFF >"$work/broken.log" 2>&1; then
    fail "after '$change' the configure step succeeded"
  fi
  # CMake wraps a long message over lines.
  said=$(tr '\n' ' ' <"$work/broken.log" | tr -s ' ')
  [[ "$said" == *"Program 'checkpane'"*"$message"* ]] ||
    { cat "$work/broken.log"; fail "after '$change': no message that checkpane's $message"; }
done
rm -rf "$work/broken"
echo "fourth_program: checkpane builds, is header-checked, installs and gets its web page; ${#cases[@]} broken folders stop the configure step"
