// SPDX-License-Identifier: Zlib
#include "wormtrail/view.h"

#include <array>
#include <cstddef>

#include "shell/app_shell.h"

namespace wormtrail {

namespace {

// The grid fills the window exactly.
constexpr std::int64_t cellSizePx = shell::windowWidthPx / gridColumns;
// Integer division drops any remainder, so a width that 40 columns do not divide evenly, or a
// height other than 30 cells, stops the build here; 800 / 40 gives 20, and 20 * 30 gives 600.
static_assert(cellSizePx * gridColumns == shell::windowWidthPx && cellSizePx * gridRows == shell::windowHeightPx);

constexpr std::int64_t foodInsetPx = 2;
constexpr std::int64_t snakeInsetPx = 1;

constexpr std::array<shell::Rgb, 2> BackgroundColors = {{
    {24, 24, 24},  // row + column even
    {30, 30, 30},  // row + column odd
}};
constexpr shell::Rgb foodColor{220, 60, 60};
constexpr shell::Rgb bodyColor{40, 160, 40};
constexpr shell::Rgb headColor{90, 220, 90};

}  // namespace

void draw(SDL_Renderer* renderer, std::span<const GridPos> snake, GridPos food) {
    // Every cell is painted, so the window needs no clear.
    for (std::int64_t row = 0; row < gridRows; ++row) {
        for (std::int64_t col = 0; col < gridColumns; ++col) {
            fillCell(renderer, {col, row}, 0, BackgroundColors[static_cast<std::size_t>((row + col) % 2)]);
        }
    }
    fillCell(renderer, food, foodInsetPx, foodColor);
    // The body must be non-empty, since subspan(1) is undefined on an empty span; a lone head just
    // gives no iterations.
    for (const GridPos& cell : snake.subspan(1)) {
        fillCell(renderer, cell, snakeInsetPx, bodyColor);
    }
    // After a win the food shares the head's cell; the head's 18 px square then fully hides the
    // food's 16 px one.
    fillCell(renderer, snake.front(), snakeInsetPx, headColor);
}

void fillCell(SDL_Renderer* renderer, GridPos cell, std::int64_t insetPx, shell::Rgb color) {
    shell::fillSquare(renderer, cellSizePx * cell.x + insetPx, cellSizePx * cell.y + insetPx, cellSizePx - 2 * insetPx,
                      color);
}

}  // namespace wormtrail
