// SPDX-License-Identifier: Zlib
#include "tilepane/view.h"

#include <cstdint>

#include "shell/app_shell.h"

namespace tilepane {

namespace {

constexpr std::int64_t boardColumns = 16;
constexpr std::int64_t boardRows = 12;
// The board fills the window exactly.
constexpr std::int64_t squareSidePx = shell::windowWidthPx / boardColumns;
// The division above truncates, so this stops the build if the window no longer divides evenly. At
// 800 by 600 the side is 50: 50 * 16 = 800 and 50 * 12 = 600.
static_assert(squareSidePx * boardColumns == shell::windowWidthPx && squareSidePx * boardRows == shell::windowHeightPx);

constexpr shell::Rgb backgroundColor{30, 30, 30};
constexpr shell::Rgb lightSquareColor{240, 240, 240};
constexpr shell::Rgb darkSquareColor{110, 110, 110};

}  // namespace

void drawCheckerboard(SDL_Renderer* renderer) {
    shell::setDrawColor(renderer, backgroundColor);
    SDL_RenderClear(renderer);
    for (std::int64_t row = 0; row < boardRows; ++row) {
        for (std::int64_t col = 0; col < boardColumns; ++col) {
            // Neighbours in a row or column differ by one in the sum, so their shades alternate.
            const shell::Rgb shade = (row + col) % 2 == 0 ? lightSquareColor : darkSquareColor;
            shell::fillSquare(renderer, col * squareSidePx, row * squareSidePx, squareSidePx, shade);
        }
    }
}

}  // namespace tilepane
