// SPDX-License-Identifier: Zlib
// Drawing of one frame of the falling-block game: the background, the
// checkered well and its border, the locked cells, the ghost, the falling
// piece and the next-piece preview. Filled opaque rectangles only; every
// square gets its own colour call. Reads the game, never changes it, keeps
// nothing between frames, allocates nothing and does not present.
#pragma once

#include <SDL3/SDL.h>

#include "stackdrop/rules.h"

namespace stackdrop {

// Clears, then draws the floor, border, locked cells, the ghost and the
// falling piece (only while playing) and the preview (always).
void draw(SDL_Renderer* renderer, const PlayState& s);

}  // namespace stackdrop
