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

// One key-down; `isRepeat` is its auto-repeat flag. While playing: arrows, X
// and Z move and turn, Space hard-drops, repeats as fresh presses; once over:
// a fresh press of Return, R or Space restarts, a repeat does nothing (a held
// Space that ended the game leaves the final score up). Space and restarts
// refresh the title. Every other key does nothing; Escape never arrives here
// (the loop quits on it).
void handleKey(PlayState& s, SDL_Keycode key, bool isRepeat, SDL_Window* window);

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
