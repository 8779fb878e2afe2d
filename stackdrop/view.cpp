// SPDX-License-Identifier: Zlib
#include "stackdrop/view.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "shell/app_shell.h"

namespace stackdrop {

namespace {

constexpr std::int64_t cellSizePx = 30;
constexpr std::int64_t wellLeftPx = 250;
constexpr std::int64_t wellRightPx = wellLeftPx + cellSizePx * wellColumns;
constexpr std::int64_t wellBottomPx = cellSizePx * wellRows;  // the well's top edge is the window's
constexpr std::int64_t borderPx = 2;

constexpr shell::Rgb clearColor{16, 16, 16};
constexpr shell::Rgb floorEvenColor{22, 22, 22};  // (row + column) even, so the top-left cell
constexpr shell::Rgb floorOddColor{30, 30, 30};
constexpr shell::Rgb borderColor{90, 90, 90};

constexpr std::int64_t floorInsetPx = 0;
constexpr std::int64_t pieceInsetPx = 1;  // locked and falling cells: 28-pixel squares
constexpr std::int64_t ghostInsetPx = 4;  // 22-pixel squares, covered by a resting piece

constexpr SDL_FRect rectPx(std::int64_t leftPx, std::int64_t topPx, std::int64_t widthPx, std::int64_t heightPx) {
    return {static_cast<float>(leftPx), static_cast<float>(topPx), static_cast<float>(widthPx),
            static_cast<float>(heightPx)};
}

// Around the well, over its corners; the top and bottom bars lie outside the
// window.
constexpr std::int64_t borderWidthPx = wellRightPx - wellLeftPx + 2 * borderPx;
constexpr std::int64_t borderHeightPx = wellBottomPx + 2 * borderPx;
constexpr std::array<SDL_FRect, 4> BorderBars = {
    rectPx(wellLeftPx - borderPx, -borderPx, borderWidthPx, borderPx),     // top
    rectPx(wellLeftPx - borderPx, wellBottomPx, borderWidthPx, borderPx),  // bottom
    rectPx(wellLeftPx - borderPx, -borderPx, borderPx, borderHeightPx),    // left
    rectPx(wellRightPx, -borderPx, borderPx, borderHeightPx),              // right
};

// The preview panel reaches from the well to the window's right edge.
constexpr std::int64_t previewPanelLeftPx = wellRightPx;
constexpr std::int64_t previewPanelWidthPx = shell::windowWidthPx - previewPanelLeftPx;
constexpr std::int64_t previewTopPx = 80;
constexpr std::int64_t previewPitchPx = 15;
constexpr std::int64_t previewSquarePx = 13;

// The far side of the widest box: the preview's extent is sought from there,
// so that the cells decide it.
constexpr std::int64_t lastBoxCell = *std::max_element(BoxSize.begin(), BoxSize.end()) - 1;

GridPos cellCornerPx(std::int64_t col, std::int64_t row) {
    return {wellLeftPx + cellSizePx * col, cellSizePx * row};
}

shell::Rgb halved(shell::Rgb color) {
    return {static_cast<std::uint8_t>(color.r >> 1), static_cast<std::uint8_t>(color.g >> 1),
            static_cast<std::uint8_t>(color.b >> 1)};
}

// The square of the cell whose corner is at pixel (xPx, yPx), shrunk by
// insetPx on every side.
void fillRect(SDL_Renderer* renderer, std::int64_t xPx, std::int64_t yPx, shell::Rgb color, std::int64_t insetPx) {
    shell::fillSquare(renderer, xPx + insetPx, yPx + insetPx, cellSizePx - 2 * insetPx, color);
}

// The cells of a piece whose box corner is at well (col, row); cells above
// the well are skipped, no other bound is tested.
void drawCells(SDL_Renderer* renderer, PieceKind kind, std::int64_t col, std::int64_t row, std::int64_t rot,
               shell::Rgb color, std::int64_t insetPx) {
    for (const GridPos cell : cellsOf(kind, col, row, rot)) {
        if (cell.y >= 0) {
            const GridPos corner = cellCornerPx(cell.x, cell.y);
            fillRect(renderer, corner.x, corner.y, color, insetPx);
        }
    }
}

// The next kind in rotation state 0, centred by its columns in the panel
// right of the well, its top row at previewTopPx.
void drawNext(SDL_Renderer* renderer, const PlayState& s) {
    const PieceCells& cells = ShapeCells[kindIndex(s.nextKind)];
    std::int64_t minX = lastBoxCell;
    std::int64_t maxX = 0;
    std::int64_t minY = lastBoxCell;
    for (const GridPos cell : cells) {
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
        minY = std::min(minY, cell.y);
    }
    const std::int64_t widthPx = (maxX - minX + 1) * previewPitchPx;
    const std::int64_t leftPx = previewPanelLeftPx + (previewPanelWidthPx - widthPx) / 2;
    for (const GridPos cell : cells) {
        shell::fillSquare(renderer, leftPx + previewPitchPx * (cell.x - minX),
                          previewTopPx + previewPitchPx * (cell.y - minY), previewSquarePx, shapeColor(s.nextKind));
    }
}

}  // namespace

void draw(SDL_Renderer* renderer, const PlayState& s) {
    shell::setDrawColor(renderer, clearColor);
    SDL_RenderClear(renderer);

    for (std::int64_t row = 0; row < wellRows; ++row) {
        for (std::int64_t col = 0; col < wellColumns; ++col) {
            const GridPos corner = cellCornerPx(col, row);
            fillRect(renderer, corner.x, corner.y, (row + col) % 2 == 0 ? floorEvenColor : floorOddColor, floorInsetPx);
        }
    }

    shell::setDrawColor(renderer, borderColor);
    for (const SDL_FRect& bar : BorderBars) {
        SDL_RenderFillRect(renderer, &bar);
    }

    for (std::int64_t row = 0; row < wellRows; ++row) {
        for (std::int64_t col = 0; col < wellColumns; ++col) {
            const std::int64_t locked = s.board[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            if (locked != 0) {
                const GridPos corner = cellCornerPx(col, row);
                fillRect(renderer, corner.x, corner.y, shapeColor(static_cast<PieceKind>(locked - 1)), pieceInsetPx);
            }
        }
    }

    if (!s.gameOver) {
        const shell::Rgb color = shapeColor(s.curKind);
        drawCells(renderer, s.curKind, s.curCol, ghostRow(s), s.curRot, halved(color), ghostInsetPx);
        drawCells(renderer, s.curKind, s.curCol, s.curRow, s.curRot, color, pieceInsetPx);
    }

    drawNext(renderer, s);
}

}  // namespace stackdrop
