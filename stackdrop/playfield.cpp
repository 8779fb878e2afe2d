/*
 * Paints one PlayState back to front, so the order of the passes in draw decides what covers what.
 * Pieces go from well cells through cellsOf and cellCornerPx to pixels, and fillRect then applies
 * the inset that gives each layer its square size. The helpers share the renderer's current draw
 * colour: the clear and the border bars depend on the setColor before them, while fillRect sets
 * its own. The preview uses a smaller grid and bypasses the cell helpers.
 */
#include "playfield.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr RgbColor clearColor{16, 16, 16};
constexpr RgbColor floorEvenColor{22, 22, 22};  // (row + column) even, so the top-left cell
constexpr RgbColor floorOddColor{30, 30, 30};
constexpr RgbColor borderColor{90, 90, 90};

constexpr std::int64_t floorInsetPx = 0;
constexpr std::int64_t pieceInsetPx = 1;  // locked and falling cells: 28-pixel squares
constexpr std::int64_t ghostInsetPx = 4;  // 22-pixel squares, covered by a resting piece

// Two pixels around the well; the top and bottom bars lie outside the window.
constexpr std::array<SDL_FRect, 4> BorderBars = {{
    {248, -2, 304, 2},   // top
    {248, 600, 304, 2},  // bottom
    {248, -2, 2, 604},   // left
    {550, -2, 2, 604},   // right
}};

// The well's right edge, 250 + 10 * 30, written out like BorderBars: a change to cellSizePx,
// wellLeftPx or the column count has to be carried over to both.
constexpr std::int64_t previewPanelLeftPx = 550;
constexpr std::int64_t previewPanelWidthPx = 250;
constexpr std::int64_t previewTopPx = 80;
constexpr std::int64_t previewPitchPx = 15;
constexpr float previewSquarePx = 13;

void setColor(SDL_Renderer* renderer, RgbColor color) {
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, SDL_ALPHA_OPAQUE);
}

void fillCell(SDL_Renderer* renderer, GridPos cornerPx, RgbColor color, std::int64_t insetPx) {
    fillRect(renderer, cornerPx.x, cornerPx.y, color.r, color.g, color.b, insetPx);
}

// Column 9, row 19 gives (520, 570), so that cell ends at x 550 and y 600, flush with the border
// bars.
GridPos cellCornerPx(std::int64_t col, std::int64_t row) {
    return {wellLeftPx + cellSizePx * col, cellSizePx * row};
}

void drawPiece(SDL_Renderer* renderer, const PlayState& s, std::int64_t row, RgbColor color, std::int64_t insetPx) {
    drawCells(renderer, s.curKind, s.curCol, row, s.curRot, color.r, color.g, color.b, insetPx);
}

// The shift rounds down, 255 to 127. The casts are needed because shifting promotes to int, which
// braces refuse to narrow.
RgbColor halved(RgbColor color) {
    return {static_cast<std::uint8_t>(color.r >> 1), static_cast<std::uint8_t>(color.g >> 1),
            static_cast<std::uint8_t>(color.b >> 1)};
}

}  // namespace

void fillRect(SDL_Renderer* renderer, std::int64_t xPx, std::int64_t yPx, std::uint8_t red, std::uint8_t green,
              std::uint8_t blue, std::int64_t insetPx) {
    SDL_SetRenderDrawColor(renderer, red, green, blue, SDL_ALPHA_OPAQUE);
    // The inset comes off both sides: 30 - 2 * 4 = 22 for the ghost.
    const auto sidePx = static_cast<float>(cellSizePx - 2 * insetPx);
    const SDL_FRect square{static_cast<float>(xPx + insetPx), static_cast<float>(yPx + insetPx), sidePx, sidePx};
    SDL_RenderFillRect(renderer, &square);
}

void drawCells(SDL_Renderer* renderer, PieceKind kind, std::int64_t col, std::int64_t row, std::int64_t rot,
               std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::int64_t insetPx) {
    for (const GridPos cell : cellsOf(kind, col, row, rot)) {
        if (cell.y >= 0) {
            const GridPos corner = cellCornerPx(cell.x, cell.y);
            fillRect(renderer, corner.x, corner.y, red, green, blue, insetPx);
        }
    }
}

void drawNext(SDL_Renderer* renderer, const PlayState& s) {
    const PieceCells& cells = ShapeCells[kindIndex(s.nextKind)];
    // Seeded with the far sides of the widest box, so that the cells decide.
    std::int64_t minX = 3;
    std::int64_t maxX = 0;
    std::int64_t minY = 3;
    for (const GridPos cell : cells) {
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
        minY = std::min(minY, cell.y);
    }
    // Three columns take 45 pixels and start at 550 + 205 / 2 = 652, the half pixel dropped; two
    // take 30 and start at 660. The gap after the last square counts towards the width.
    const std::int64_t widthPx = (maxX - minX + 1) * previewPitchPx;
    const std::int64_t leftPx = previewPanelLeftPx + (previewPanelWidthPx - widthPx) / 2;
    for (const GridPos cell : cells) {
        setColor(renderer, shapeColor(s.nextKind));
        const SDL_FRect square{static_cast<float>(leftPx + previewPitchPx * (cell.x - minX)),
                               static_cast<float>(previewTopPx + previewPitchPx * (cell.y - minY)), previewSquarePx,
                               previewSquarePx};
        SDL_RenderFillRect(renderer, &square);
    }
}

void draw(SDL_Renderer* renderer, const PlayState& s) {
    setColor(renderer, clearColor);
    SDL_RenderClear(renderer);

    for (std::int64_t row = 0; row < wellRows; ++row) {
        for (std::int64_t col = 0; col < wellColumns; ++col) {
            fillCell(renderer, cellCornerPx(col, row), (row + col) % 2 == 0 ? floorEvenColor : floorOddColor,
                     floorInsetPx);
        }
    }

    setColor(renderer, borderColor);
    for (const SDL_FRect& bar : BorderBars) {
        SDL_RenderFillRect(renderer, &bar);
    }

    for (std::int64_t row = 0; row < wellRows; ++row) {
        for (std::int64_t col = 0; col < wellColumns; ++col) {
            const std::int64_t locked = s.board[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            if (locked != 0) {
                // A locked cell holds kind + 1, so 1 comes off here; without the zero test an
                // empty cell would become -1, which is no kind.
                fillCell(renderer, cellCornerPx(col, row), shapeColor(static_cast<PieceKind>(locked - 1)),
                         pieceInsetPx);
            }
        }
    }

    if (!s.gameOver) {
        const RgbColor color = shapeColor(s.curKind);
        // Ghost before piece: close to landing the two overlap, and the falling piece has to stay
        // on top.
        drawPiece(renderer, s, ghostRow(s), halved(color), ghostInsetPx);
        drawPiece(renderer, s, s.curRow, color, pieceInsetPx);
    }

    drawNext(renderer, s);
}
