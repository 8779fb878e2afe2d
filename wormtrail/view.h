// SPDX-License-Identifier: Zlib
// Drawing of the snake game: the checkered grid, the food and the snake, each
// grid cell a square, the grid filling the 800x600 window. Reads the game
// state, never changes it, allocates nothing and does not present.
//
//   draw        the whole frame
//   fillCell    one grid cell's square
#pragma once

#include <SDL3/SDL.h>

#include <cstdint>
#include <span>

#include "shell/rgb.h"
#include "wormtrail/rules.h"

namespace wormtrail {

// One whole frame, without clearing first: the background squares of the
// whole grid in row-major order, then the food, then the body from the cell
// behind the head to the tail, and the head last. Every square gets its own
// colour call.
void draw(SDL_Renderer* renderer, std::span<const GridPos> snake, GridPos food);

// Fills the square of `cell`, shrunk by `insetPx` on every side, in the
// opaque `color`.
void fillCell(SDL_Renderer* renderer, GridPos cell, std::int64_t insetPx, shell::Rgb color);

}  // namespace wormtrail
