// Drawing of one frame of the falling-block game: the background, the
// checkered well and its border, the locked cells, the ghost, the falling
// piece and the next-piece preview. Filled opaque rectangles only; every
// square gets its own colour call. Reads the game, never changes it, keeps
// nothing between frames, allocates nothing and does not present.
//
//   draw        the whole frame, in order
//   drawCells   one piece's four cells in the well
//   drawNext    the preview right of the well
//   fillRect    one cell-sized square
#pragma once

#include <SDL3/SDL.h>

#include <cstdint>

#include "play_state.h"

inline constexpr std::int64_t cellSizePx = 30;
inline constexpr std::int64_t wellLeftPx = 250;  // the well's top edge is the window's

// Clears, then draws the floor, border, locked cells, the ghost and the
// falling piece (only while playing) and the preview (always).
void draw(SDL_Renderer* renderer, const PlayState& s);

// The cells of a piece whose box corner is at well (col, row); cells above
// the well are skipped, no other bound is tested.
void drawCells(SDL_Renderer* renderer, PieceKind kind, std::int64_t col, std::int64_t row, std::int64_t rot,
               std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::int64_t insetPx);

// The next kind in rotation state 0, centred by its columns in the panel
// right of the well, its top row at y 80, in 13-pixel squares.
void drawNext(SDL_Renderer* renderer, const PlayState& s);

// The square of the cell whose corner is at pixel (xPx, yPx), shrunk by
// insetPx on every side.
void fillRect(SDL_Renderer* renderer, std::int64_t xPx, std::int64_t yPx, std::uint8_t red, std::uint8_t green,
              std::uint8_t blue, std::int64_t insetPx);
