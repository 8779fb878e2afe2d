# SPDX-License-Identifier: Zlib
# Sourced by the desktop tests: a private X server (Xvfb) on a display that it
# picks itself, so that tests running side by side never share one; the
# openbox window manager on it; and helpers that start a program as a user
# does, find its window, read pixels off a screenshot and wait for the exit.
#
#   x_server_start WORKDIR [SCREEN]      an X server alone, SCREEN as Xvfb's -screen takes
#                                        it (1024x768x24); DISPLAY exported; WORKDIR is
#                                        emptied first and keeps the logs
#   desktop_start WORKDIR [SCREEN]       the same with a window manager ($wm_pid); returns
#                                        once the window manager manages windows
#   program_start PROGRAM [VAR=value...] the program in the background: $program_pid
#   window_of_program                    its managed, visible window: $window
#   pixels_at SHOT x,y...                "r,g,b" per point, one per line
#   check_pixels SHOT x,y=r,g,b...       names the first point of another colour
#   wait_for_exit SECONDS                the program's exit status: $exit_status
#   wait_until SECONDS COMMAND...        COMMAND until it succeeds; status 1 if it never does
#   wait_while_alive PID SECONDS COMMAND...  the same, but status 2 as soon as PID has ended
#   wait_for_program SECONDS COMMAND...  the same for the program; fails if it ends first
#   wait_while SECONDS COMMAND...        COMMAND until it fails; status 1 if it never does
#   activate_window ID                   the window activated and holding the focus
#   title_within REGEX SECONDS           the window's title once it matches, or the
#                                        last one read and status 1
#   wait_for_title REGEX SECONDS         the window's title once it matches; fails if not
#
# Every SECONDS and every wait here only guards against a hang: each is far
# above what the step takes on a busy machine, and nothing judges elapsed time.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

desktop_pids=()
program_pid=""
desktop_cleanup() {
  local pid
  [ -z "$program_pid" ] || kill -KILL "$program_pid" 2>/dev/null || true
  for pid in "${desktop_pids[@]}"; do kill -CONT "$pid" 2>/dev/null && kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap desktop_cleanup EXIT

x_server_start() {
  work=$1
  local screen=${2:-1024x768x24}
  rm -rf "$work"
  mkdir -p "$work"
  # Xvfb on the first free display from a number of this process's own, so
  # that tests starting side by side do not race for one; it writes the number
  # once it is ready and ends at once when the display is taken. Lock files in
  # /tmp are no guide (so -displayfd's own search is not either): a server
  # that shares only the network namespace, as from a chroot, leaves none
  # here, and clients would reach it instead of ours. -noreset: a server that
  # resets when its last client leaves refuses the next one for a moment.
  local _ number=$((500 + $$ % 400)) xvfb="" status
  for _ in $(seq 50); do
    : >"$work/display"
    Xvfb ":$number" -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp 3>"$work/display" \
      >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    desktop_pids+=("$xvfb")
    status=0
    wait_while_alive "$xvfb" 60 display_written || status=$?
    [ "$status" -ne 0 ] || break
    [ "$status" -eq 2 ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    xvfb=""
    number=$((number + 1))
  done
  [ -n "$xvfb" ] || fail "Xvfb found no free display: $(tail -n 3 "$work/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$work/display")"
  # The number comes a moment before the server takes its first client.
  wait_until 60 x_server_answers || fail "Xvfb on $DISPLAY takes no client: $(cat "$work/xvfb.log")"
}

display_written() {
  grep -q '^[0-9]' "$work/display" 2>/dev/null
}

x_server_answers() {
  xdpyinfo >/dev/null 2>&1
}

desktop_start() {
  x_server_start "$@"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  desktop_pids+=("$wm_pid")
  wait_until 60 wm_answers || fail "openbox did not start: $(cat "$work/openbox.log")"
  wm_manages_a_client
}

wm_answers() {
  wmctrl -m >/dev/null 2>&1
}

# openbox names itself (what wmctrl -m reads) as soon as it owns the screen,
# and only then loads its theme and fonts, slowly at a first start on a busy
# machine. A map request that reaches it in that gap is read off the
# connection with the replies openbox waits for; its scan of the existing
# windows skips the window, still unmapped, and its event loop then waits for
# the connection to bring something new: the request waits with it, and on a
# quiet screen for ever (an X protocol trace of openbox shows the MapRequest
# read, the window skipped as unmapped, and no request after). So a first
# client of the test's own is mapped while the root window gets a property
# change now and then, which wakes the event loop; once that client is
# managed and shown, openbox handles map requests as they come, and the
# client is closed before the test's program starts.
wm_manages_a_client() {
  local probe managed=yes
  xev -name trio-wm-probe >"$work/wm-probe.out" 2>&1 &
  probe=$!
  wait_while_alive "$probe" 120 wm_lists_probe_or_wake || managed=no
  kill "$probe" 2>/dev/null || true
  wait "$probe" 2>/dev/null || true
  [ "$managed" = yes ] || fail "openbox did not manage a first window within 120 s: $(cat "$work/openbox.log")"
  wait_while 60 wm_lists_probe || fail "openbox kept the first window after it closed"
}

wm_lists_probe_or_wake() {
  wm_lists_probe && return 0
  xprop -root -f _TRIO_WM_WAKE 32c -set _TRIO_WM_WAKE "$SECONDS" 2>/dev/null || true
  return 1
}

# Whether the window manager's client list holds the xev window, which xev
# names on its first line. Read off the root window: Debian 13's wmctrl -l
# crashes on a window without WM_CLIENT_MACHINE, as xev's is.
wm_lists_probe() {
  local id
  id=$(sed -n 's/^Outer window is \(0x[0-9a-f]*\),.*/\1/p' "$work/wm-probe.out")
  [ -n "$id" ] && xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -qw -- "$id"
}

# Started with SIGINT and SIGPIPE as a terminal leaves them (a script's
# background job would ignore SIGINT). Leak checking stays with the
# dummy-driver tests: the X11 path loads the system's GL driver, which leaves
# unreachable blocks behind in an unloaded library.
program_start() {
  local program=$1
  shift
  local name
  name=$(basename "$program")
  env --default-signal=INT,PIPE ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEO_DRIVER=x11 \
    "$@" "$program" >"$work/$name.out" 2>"$work/$name.err" &
  program_pid=$!
}

# The window that the window manager manages for the program: the one that
# has stayed up for a while, so that a window replaced at start-up is never
# taken for it.
window_of_program() {
  local seen="" since=0
  window=""
  wait_for_program 120 window_stays_up && return 0
  fail "no window of the program stayed up within 120 s; the program is $(awk '{ print "in state " $3 }' \
    "/proc/$program_pid/stat" 2>&1), waiting in $(cat "/proc/$program_pid/wchan" 2>&1); the window manager: \
$(wmctrl -m 2>&1 | head -n 1); its windows (id, desktop, pid): $(wmctrl -lp 2>&1); the screen's top windows: \
$(xwininfo -root -children 2>&1 | grep -c '^ *0x')"
}

# Whether the program's managed window has been viewable for 0.7 s; $seen
# and $since keep the window seen and since when.
window_stays_up() {
  local id now
  # wmctrl fails when a window goes while it lists them.
  id=$(wmctrl -lp 2>/dev/null | awk -v pid="$program_pid" '$3 == pid { w = $1 } END { print w }') || true
  if [ -z "$id" ] || ! xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
    seen=""
    return 1
  fi
  now=$(date +%s%N)
  [ "$id" = "$seen" ] || { seen=$id; since=$now; }
  [ $((now - since)) -ge 700000000 ] || return 1
  window=$((id))
}

# One ImageMagick call for every point, "r,g,b" per line.
pixels_at() {
  local shot=$1 format="" point
  shift
  for point in "$@"; do
    format+="%[fx:int(255*p{$point}.r+.5)],%[fx:int(255*p{$point}.g+.5)],%[fx:int(255*p{$point}.b+.5)]\n"
  done
  convert "$shot" -format "$format" info:
}

# Checks points against colours: check_pixels SHOT "x,y=r,g,b"... prints
# the first point of another colour and returns 1.
check_pixels() {
  local shot=$1 points=() colours=() entry got i
  shift
  for entry in "$@"; do
    points+=("${entry%%=*}")
    colours+=("${entry#*=}")
  done
  mapfile -t got < <(pixels_at "$shot" "${points[@]}")
  for i in "${!points[@]}"; do
    if [ "${got[$i]:-}" != "${colours[$i]}" ]; then
      echo "$(basename "$shot"): pixel (${points[$i]}) is ${got[$i]:-nothing}, expected ${colours[$i]}"
      return 1
    fi
  done
}

# Runs COMMAND until it succeeds, for at most SECONDS; status 1 if it never
# does.
wait_until() {
  wait_while_alive "" "$@"
}

# PID empty: no process is watched.
wait_while_alive() {
  local pid=$1 seconds=$2 _
  shift 2
  for _ in $(seq $((seconds * 20))); do
    "$@" && return 0
    [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || return 2
    sleep 0.05
  done
  return 1
}

wait_for_program() {
  local seconds=$1 status=0
  shift
  wait_while_alive "$program_pid" "$seconds" "$@" || status=$?
  if [ "$status" -eq 2 ]; then
    wait_for_exit 1
    fail "the program ended, with status $exit_status, while waiting for: $*"
  fi
  return "$status"
}

wait_while() {
  local seconds=$1
  shift
  wait_until "$seconds" fails "$@"
}

fails() {
  ! "$@"
}

# Activates a window and waits until the window manager has given it the
# focus, for as long as the hang guard allows, rather than trusting --sync.
activate_window() {
  xdotool windowactivate --sync "$1" || true
  wait_until 60 window_is_active "$1" ||
    fail "window $1 did not take the focus within 60 s; the active one is $(xdotool getactivewindow 2>&1)"
}

window_is_active() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

wait_for_exit() {
  wait_until "$1" program_has_ended || fail "the program did not end within $1 s"
  exit_status=0
  wait "$program_pid" || exit_status=$?
  program_pid=""
}

program_has_ended() {
  ! kill -0 "$program_pid" 2>/dev/null
}

title_within() {
  local title="" status=0
  wait_until "$2" title_matches "$1" || status=1
  printf '%s' "$title"
  return "$status"
}

# Reads the window's title into the caller's $title; whether it matches REGEX.
title_matches() {
  title=$(xdotool getwindowname "$window" 2>/dev/null || true)
  [[ $title =~ $1 ]]
}

wait_for_title() {
  local title
  title=$(title_within "$1" "$2") || fail "the title is \"$title\" after $2 s, not /$1/"
  printf '%s' "$title"
}
