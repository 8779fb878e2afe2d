// SPDX-License-Identifier: Zlib
#include "stackdrop/pieces.h"

namespace stackdrop {

namespace {

// The square's box is symmetric under every turn, so it never needs a kick.
constexpr KickRow NoKicks = {};

}  // namespace

GridPos rotateCell(GridPos cell, std::int64_t boxSize) {
    // With y growing downwards this turns clockwise: in a box of 3, (1, 0) goes to (2, 1), (1, 2),
    // (0, 1) and back.
    return {boxSize - 1 - cell.y, cell.x};
}

PieceCells cellsOf(PieceKind kind, std::int64_t col, std::int64_t row, std::int64_t rot) {
    const std::int64_t boxSize = BoxSize[kindIndex(kind)];
    PieceCells cells = ShapeCells[kindIndex(kind)];
    for (GridPos& cell : cells) {
        // The turns must come before the shift to the well, because rotateCell works on box
        // coordinates only.
        for (std::int64_t turn = 0; turn < rot; ++turn) {
            cell = rotateCell(cell, boxSize);
        }
        cell = {col + cell.x, row + cell.y};
    }
    return cells;
}

shell::Rgb shapeColor(PieceKind kind) {
    return ShapeColors[kindIndex(kind)];
}

std::int64_t kickIndex(std::int64_t from, std::int64_t to) {
    // Each second result also takes any target that is no neighbour (0 to 2 gives 7), so the index
    // stays within the eight rows.
    switch (from) {
        case 0:
            return to == 1 ? 0 : 7;
        case 1:
            return to == 0 ? 1 : 2;
        case 2:
            return to == 1 ? 3 : 4;
        default:
            return to == 2 ? 5 : 6;
    }
}

const KickRow& kicksFor(PieceKind kind, std::int64_t from, std::int64_t to) {
    switch (kind) {
        case PieceKind::O:
            // All five offsets are (0, 0), so each try is the same place.
            return NoKicks;
        case PieceKind::I:
            return KickI[static_cast<std::size_t>(kickIndex(from, to))];
        default:
            return KickJlstz[static_cast<std::size_t>(kickIndex(from, to))];
    }
}

}  // namespace stackdrop
