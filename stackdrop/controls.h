// SPDX-License-Identifier: Zlib
// The loop side of the falling-block game: the key map, the gravity timer and
// the moments at which the window title is set. Everything here changes the
// game only through the rules of stackdrop/rules.h; it needs the window for
// titles but no renderer, so it runs in tests against any SDL window.
//
//   updateTitle, handleKey                           title and keys
//   gravityIntervalMs, runGravity, updateGravity     the timed fall
#pragma once

#include <SDL3/SDL.h>

#include <cstdint>

#include "stackdrop/rules.h"

namespace stackdrop {

// Sets the window's title to titleString(s). Called only at the fixed
// moments: start-up, gravity steps, hard drops and restarts.
void updateTitle(SDL_Window* window, const PlayState& s);

// One key-down; `isHeld` is true when it is no fresh press: an auto-repeat,
// or the first key-down of a key held as the window lost the focus, coming
// soon after the focus came back (shell::followInput, shell/key_presses.h).
// While playing: arrows, X and Z move and turn, Space hard-drops, held or
// not; once over: a fresh press of Return, R or Space restarts, a held key
// does nothing, so a Space held through the end, and through a focus change
// after it, leaves the final score up until it is let go (also while the
// window is away) and pressed again. Space and restarts refresh the title.
// Every other key does nothing; Escape never arrives here (the loop quits on
// it).
void handleKey(PlayState& s, SDL_Keycode key, bool isHeld, SDL_Window* window);

// 700 ms at level 0, 60 ms less per level, never below 80 ms.
std::int64_t gravityIntervalMs(std::int64_t level);

// When `nowMs` is at least one interval after `lastStepMs`: one stepDown, the
// title refreshed, and lastStepMs := nowMs, so a late frame is not caught up.
// Only while the game is not over.
void runGravity(PlayState& s, std::int64_t& lastStepMs, std::int64_t nowMs, SDL_Window* window);

// The loop's timed update: runGravity at the clock's time. While the game is
// over it does nothing, not even read the clock: lastStepMs keeps the time of
// the last step, so after a restart that came more than one interval later
// the first frame steps at once.
void updateGravity(PlayState& s, std::int64_t& lastStepMs, SDL_Window* window);

}  // namespace stackdrop
