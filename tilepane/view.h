// SPDX-License-Identifier: Zlib
// The checkerboard of tilepane: 16x12 squares covering the whole 800x600
// window, light where row + column is even. No state, no input.
#pragma once

#include <SDL3/SDL.h>

namespace tilepane {

// Clears to the background colour, then fills the 192 squares in row-major
// order, each after its own colour call. Does not present.
void drawCheckerboard(SDL_Renderer* renderer);

}  // namespace tilepane
