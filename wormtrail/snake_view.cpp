/*
 * Paints one frame as overlapping squares, so the order of the calls in draw settles which colour
 * shows where two share a cell. Each square passes through the six-argument fillCell, which
 * converts a grid cell to pixels.
 */
#include "snake_view.h"

#include <array>
#include <cstddef>

namespace {

struct CellColor {
    std::uint8_t r, g, b;
};

constexpr std::array<CellColor, 2> BackgroundColors = {{
    {24, 24, 24},  // row + column even
    {30, 30, 30},  // row + column odd
}};
constexpr CellColor foodColor{220, 60, 60};
constexpr CellColor bodyColor{40, 160, 40};
constexpr CellColor headColor{90, 220, 90};

// Inside the unnamed namespace this overload hides the six-argument one; the call below still
// reaches it because SDL_Renderer, a global type, brings global functions into the lookup.
void fillCell(SDL_Renderer* renderer, GridPos cell, std::int64_t insetPx, CellColor color) {
    fillCell(renderer, cell, insetPx, color.r, color.g, color.b);
}

}  // namespace

void draw(SDL_Renderer* renderer, std::span<const GridPos> snake, GridPos food) {
    // Every cell is painted, so the window needs no clear.
    for (std::int64_t row = 0; row < gridRows; ++row) {
        for (std::int64_t col = 0; col < gridColumns; ++col) {
            fillCell(renderer, {col, row}, 0, BackgroundColors[static_cast<std::size_t>((row + col) % 2)]);
        }
    }
    fillCell(renderer, food, foodInsetPx, foodColor);
    for (const GridPos& cell : snake.subspan(1)) {
        fillCell(renderer, cell, snakeInsetPx, bodyColor);
    }
    fillCell(renderer, snake.front(), snakeInsetPx, headColor);
}

void fillCell(SDL_Renderer* renderer, GridPos cell, std::int64_t insetPx, std::uint8_t r, std::uint8_t g,
              std::uint8_t b) {
    const std::int64_t left = cellSizePx * cell.x + insetPx;
    const std::int64_t top = cellSizePx * cell.y + insetPx;
    // The inset comes off both edges: cell (3, 1) with inset 2 gives left 62, top 22 and side 16.
    const std::int64_t side = cellSizePx - 2 * insetPx;
    const SDL_FRect square{static_cast<float>(left), static_cast<float>(top), static_cast<float>(side),
                           static_cast<float>(side)};
    SDL_SetRenderDrawColor(renderer, r, g, b, SDL_ALPHA_OPAQUE);
    SDL_RenderFillRect(renderer, &square);
}
