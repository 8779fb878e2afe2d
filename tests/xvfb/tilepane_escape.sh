#!/usr/bin/env bash
# Starts tilepane in a real X server (Xvfb), takes a screenshot of its window,
# checks the board in it, presses Escape through XTEST and expects status 0.
set -euo pipefail
program=$1
outdir=$2
mkdir -p "$outdir"

fail() { echo "FAIL: $*" >&2; exit 1; }

xvfb=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

# Xvfb on the first free display from a number of this process's own; it
# writes the number once it is ready, and ends at once when the display is
# taken. Lock files in /tmp are no guide: a server that shares only the
# network namespace (abstract sockets) leaves none here. The time limit only
# guards against a hang: a normal run takes a second or two.
number=$((100 + $$ % 400))
for _ in $(seq 50); do
  : >"$outdir/display"
  Xvfb ":$number" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$outdir/display" >"$outdir/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 1200); do grep -q . "$outdir/display" && break; kill -0 "$xvfb" 2>/dev/null || break; sleep 0.1; done
  grep -q . "$outdir/display" && break
  kill -0 "$xvfb" 2>/dev/null && fail "Xvfb did not start within 120 s"
  xvfb=""
  number=$((number + 1))
done
[ -n "$xvfb" ] || fail "Xvfb found no free display: $(tail -n 3 "$outdir/xvfb.log")"
display=":$number"
export DISPLAY=$display

# Leak checking stays with the dummy-driver tests: the X11 path loads the system's
# GL driver, which leaves unreachable blocks behind in an unloaded library.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEO_DRIVER=x11 "$program" >"$outdir/tilepane.out" 2>"$outdir/tilepane.err" &
pid=$!
shot="$outdir/tilepane-xvfb.png"
pixel() { convert "$shot" -format "%[fx:int(255*r+.5)],%[fx:int(255*g+.5)],%[fx:int(255*b+.5)]" -crop "1x1+$1+$2" +repage info:; }
# The window may show before its first frame, and SDL may replace its first
# window when it sets up the renderer: on a busy machine either can last. So
# the window is looked up again until a screenshot of it shows a frame (up to
# 120 tries, a guard against a hang).
window=""
framed=no
for _ in $(seq 120); do
  window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Tilepane$' | tail -n 1) ||
    fail "no window titled Tilepane after 120 s"
  if import -display "$display" -window "$window" "$shot" 2>/dev/null && [ "$(pixel 25 25)" != 0,0,0 ]; then
    framed=yes
    break
  fi
  sleep 1
done
[ "$framed" = yes ] || fail "no screenshot of the Tilepane window showed a frame"
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry" | grep -q 'Geometry: 800x600' || fail "window is not 800x600: $geometry"
expect_pixel() {
  local got
  got=$(pixel "$1" "$2")
  [ "$got" = "$3" ] || fail "pixel ($1, $2) is $got, expected $3"
}
expect_pixel 25 25 240,240,240
expect_pixel 75 25 110,110,110
expect_pixel 25 75 110,110,110
expect_pixel 775 575 240,240,240
expect_pixel 799 0 110,110,110
expect_pixel 0 599 110,110,110

# Keyboard focus follows the pointer in a bare X server: put it on the window.
xdotool mousemove --window "$window" 400 300
xdotool key Escape
status=0
for _ in $(seq 1200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "tilepane still running 120 s after Escape"
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "tilepane exited with status $status"
[ ! -s "$outdir/tilepane.out" ] || fail "tilepane wrote to standard output"
echo "tilepane under Xvfb: board seen, Escape ended it with status 0; screenshot $shot"
