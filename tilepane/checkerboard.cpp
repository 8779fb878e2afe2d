/*
 * Paints a 16 by 12 board of 50 px squares, 800 by 600 px in all, over a cleared background, and
 * leaves presenting the frame to the caller.
 */
#include "checkerboard.h"

#include <cstdint>

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr int boardColumns = 16;
constexpr int boardRows = 12;
constexpr int squareSidePx = 50;
constexpr Rgb backgroundColor{30, 30, 30};
constexpr Rgb lightSquareColor{240, 240, 240};
constexpr Rgb darkSquareColor{110, 110, 110};

}  // namespace

void drawCheckerboard(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, backgroundColor.r, backgroundColor.g, backgroundColor.b, 255);
    SDL_RenderClear(renderer);
    for (int row = 0; row < boardRows; ++row) {
        for (int col = 0; col < boardColumns; ++col) {
            // The top left square has sum 0 and is light; its neighbours at (0, 1) and (1, 0) have
            // sum 1 and are dark.
            const Rgb& shade = (row + col) % 2 == 0 ? lightSquareColor : darkSquareColor;
            SDL_SetRenderDrawColor(renderer, shade.r, shade.g, shade.b, 255);
            const SDL_FRect square{static_cast<float>(col * squareSidePx), static_cast<float>(row * squareSidePx),
                                   squareSidePx, squareSidePx};
            SDL_RenderFillRect(renderer, &square);
        }
    }
}
