// Drawing of the snake game: the checkered grid, the food and the snake, each
// grid cell a 20 px square, filling the 800x600 window. Reads the game state,
// never changes it, allocates nothing and does not present.
#pragma once

#include <SDL3/SDL.h>

#include <cstdint>
#include <span>

#include "snake_rules.h"

constexpr std::int64_t cellSizePx = 20;
constexpr std::int64_t foodInsetPx = 2;
constexpr std::int64_t snakeInsetPx = 1;

// One whole frame, without clearing first: the 1,200 background squares in
// row-major order, then the food, then the body from the cell behind the head
// to the tail, and the head last. Every square gets its own colour call.
void draw(SDL_Renderer* renderer, std::span<const GridPos> snake, GridPos food);

// Fills the square of `cell`, shrunk by `insetPx` on every side, in the opaque
// colour (r, g, b).
void fillCell(SDL_Renderer* renderer, GridPos cell, std::int64_t insetPx, std::uint8_t r, std::uint8_t g,
              std::uint8_t b);
