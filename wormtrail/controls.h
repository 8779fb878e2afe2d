// SPDX-License-Identifier: Zlib
// The loop side of the snake game: the key map, the timed step with its speed
// curve, and the moments at which the window title is set. Everything here
// changes the game only through the rules of wormtrail/rules.h; it needs the
// window for titles but no renderer, so it runs in tests against any SDL
// window.
//
//   updateTitle, handleKey                     title and keys
//   stepIntervalMs, runStep, updateStep        the timed step
#pragma once

#include <SDL3/SDL.h>

#include <cstdint>

#include "wormtrail/rules.h"

namespace wormtrail {

// Sets the window's title to titleString(game). Called only at the fixed
// moments: after every step and after a restart; until the first step the
// window keeps its caption.
void updateTitle(SDL_Window* window, const SnakeState& game);

// One key-down; `isHeld` is true when it is no fresh press: an auto-repeat,
// or the first key-down of a key held as the window lost the focus, coming
// soon after the focus came back (shell::followInput, shell/key_presses.h).
// An arrow sets nextDir unless it points against dir (the last step, not
// nextDir), in every state, held or not. A fresh press of Return, Space or R
// restarts, and refreshes the title, but only while the game is over; a held
// key does not, so a key held through the end, and through a focus change
// after it, leaves the final score up until it is let go (also while the
// window is away) and pressed again. Every other key does nothing.
void handleKey(SnakeState& game, SDL_Keycode key, bool isHeld, SDL_Window* window);

// Time between steps at this score: 140 ms, 4 ms less per food, at least 60 ms.
std::int64_t stepIntervalMs(std::int64_t score);

// When the game runs and `nowMs` is at least stepIntervalMs(score) after
// `lastStepMs` (the score as it is now, after the frame's keys): dir :=
// nextDir, one step, the title refreshed, and lastStepMs := nowMs, so a late
// frame is not caught up.
void runStep(SnakeState& game, std::int64_t& lastStepMs, std::int64_t nowMs, SDL_Window* window);

// The loop's timed update: runStep at the clock's time, which it reads every
// frame, also while the game is over.
void updateStep(SnakeState& game, std::int64_t& lastStepMs, SDL_Window* window);

}  // namespace wormtrail
