#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# A restart key held down through game over while the window loses the focus
# and gets it back: once to another window (of the test's own) and back, once
# minimised and restored. As the focus goes SDL lets go of every key it holds
# (a key-up), and the X server goes on repeating the key, so the first
# key-down after the return comes without the repeat flag. The final title
# must stay all the same, while the key is held and after it is let go, until
# a fresh press starts a new game. Each way runs in a program of its own; the
# third goes to the other window as the first does, with an arrow tapped just
# before and the pointer kept off both windows, so that no pointer event comes
# between the arrow's key-up and the key-ups SDL sends as the focus goes.
#
#   held_key_focus.sh PROGRAM KEY WORKDIR [PROBE_LIBRARY]
#
# stackdrop: KEY is space, whose repeats hard-drop piece after piece until the
# well is full. wormtrail: the probe (PROBE_LIBRARY) gives the random source a
# seed under which the snake, going straight on, eats two foods within its
# first steps; with KEY held, a U-turn then runs it into itself.
set -euo pipefail
program=$1
key=$2
probe=${4:-}
source "$(dirname "$0")/common.sh"
desktop_start "$3"
name=$(basename "$program")
case "$name" in
  stackdrop)
    [ "$key" = space ] || fail "stackdrop's game ends only with Space held, not $key"
    fresh='^Stackdrop - Score: 0 - Lines: 0 - Level: 0$'
    over='^Stackdrop - Score: [0-9]+ - Game Over \(R to restart\)$'
    ;;
  wormtrail)
    [ -n "$probe" ] || fail "wormtrail needs the probe library for its seed"
    fresh='^Wormtrail - Score: 0$'
    over='^Wormtrail - Score: [0-9]+ - Game Over \(R to restart\)$'
    ;;
  *) fail "no way known to end a game of $name" ;;
esac

# Repeats after 250 ms, 30 a second, as in held_space.sh.
xset r on
xset r rate 250 30
xmessage -name focus_elsewhere "Another window" >"$work/xmessage.log" 2>&1 &
desktop_pids+=($!)
other=$(timeout 60 xdotool search --sync --classname '^focus_elsewhere$' | head -n 1) ||
  fail "the other window did not show: $(cat "$work/xmessage.log")"

# MS milliseconds in seconds, as xdotool's sleep takes them.
seconds() {
  printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000))
}

# Starts the program and ends its game with KEY held down; the final title
# in $final.
game_over_with_key_held() {
  case "$name" in
    stackdrop)
      program_start "$program"
      window_of_program
      activate_window "$window"
      wait_for_title "$fresh" 60 >/dev/null
      xdotool keydown "$key"
      final=$(wait_for_title "$over" 60)
      ;;
    wormtrail)
      # The U-turn goes by the clock: a busy machine that holds the program
      # back past a step can let the snake slip away (up to one game in five,
      # with two cores loaded seven times over). Then the game is ended and
      # another one played, up to ten: what is tested comes after game over.
      local attempt
      for attempt in $(seq 10); do
        program_start "$program" LD_PRELOAD="$probe" PROBE_RANDOM=seed:2a842cc3319d2d2c1d0164a206098659 \
          ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:verify_asan_link_order=0"
        window_of_program
        activate_window "$window"
        # Two foods eaten: five cells, long enough to run into itself; the
        # snake goes on to the right.
        wait_for_title '^Wormtrail - Score: [2-9]$' 60 >/dev/null
        xdotool keydown "$key"
        # A U-turn, three turns the same way round (Up, Left, Down) at three
        # steps in a row, runs the snake into itself. Up; then Left at every
        # 0.35 steps up to 1.4 steps, which the game ignores until the step
        # up is made (it points against Right), within a step; then Down at
        # every 0.35 steps from 1.6 steps on, ignored until the step left is
        # made. So, wherever between two steps Up comes, one Left falls
        # between the step up and the step left, and the last key before the
        # next step is a Down.
        local score interval_ms turns=(key --delay 0 Up) _
        score=$(xdotool getwindowname "$window")
        score=${score##* }
        interval_ms=$((140 - 4 * score))
        for _ in 1 2 3 4; do turns+=(sleep "$(seconds $((interval_ms * 35 / 100)))" key --delay 0 Left); done
        turns+=(sleep "$(seconds $((interval_ms * 20 / 100)))" key --delay 0 Down)
        for _ in 1 2 3 4 5 6; do turns+=(sleep "$(seconds $((interval_ms * 35 / 100)))" key --delay 0 Down); done
        xdotool "${turns[@]}"
        final=$(title_within "$over" 10) && return
        echo "wormtrail: the snake got away in game $attempt; another game"
        xdotool keyup "$key" key Escape
        wait_for_exit 60
        [ "$exit_status" -eq 0 ] || fail "$name exited with status $exit_status"
      done
      fail "the snake got away in ten games"
      ;;
  esac
}

window_is_unmapped() {
  xwininfo -id "$window" | grep -q 'Map State: IsUnMapped'
}

for way in elsewhere minimised tapped; do
  game_over_with_key_held
  # Every change of the title from now on shows as a line here. A restart
  # makes one: a new game's title is never a final one.
  titles=$work/titles_$way.log
  stdbuf -oL xprop -spy -id "$window" _NET_WM_NAME >"$titles" 2>&1 &
  spy_pid=$!
  desktop_pids+=("$spy_pid")
  wait_until 60 test -s "$titles" || true
  case "$way" in
    elsewhere)
      activate_window "$other"
      ;;
    tapped)
      # The screen's far corner, away from both windows; the arrow changes
      # nothing at game over, and the X server then stops repeating KEY.
      xdotool mousemove 1023 767
      pointer_on=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')
      [ "$pointer_on" = "$(xwininfo -root -int | sed -n 's/.*Window id: \([0-9]*\).*/\1/p')" ] ||
        fail "the screen's corner is on window $pointer_on, not on the root window"
      xdotool key Left
      sleep 0.3
      activate_window "$other"
      ;;
    minimised)
      # windowminimize --sync can come back with the window still mapped
      # (seen with no window manager to act: after 55 ms), so the unmap is
      # waited for.
      xdotool windowminimize --sync "$window" || true
      wait_until 60 window_is_unmapped ||
        fail "the window did not go away within 60 s of being minimised: $(xwininfo -id "$window" | grep 'Map State')"
      ;;
  esac
  if [ "$name" = wormtrail ] || [ "$way" = tapped ]; then
    # The arrows pressed after KEY stopped the X server repeating it (it
    # repeats the last key pressed only): let go and pressed again here,
    # where the program cannot see it, it repeats from now on, as it would
    # had it been the last key pressed before the end.
    xdotool keyup "$key" keydown "$key"
  fi
  sleep 0.5  # the X server's repeats of the held key go elsewhere
  activate_window "$window"
  sleep 1.5  # ... and come back to the window
  xdotool keyup "$key"
  sleep 0.5
  kill "$spy_pid"
  wait "$spy_pid" 2>/dev/null || true
  [ "$(cat "$titles")" = "_NET_WM_NAME(UTF8_STRING) = \"$final\"" ] ||
    fail "$name, $way and back with $key held: after \"$final\" the titles were: $(cat "$titles")"
  xdotool key "$key"
  wait_for_title "$fresh" 30 >/dev/null
  xdotool key Escape
  wait_for_exit 60
  [ "$exit_status" -eq 0 ] || fail "$name exited with status $exit_status"
  echo "$name, $way and back with $key held: \"$final\" stayed until a fresh press"
done
