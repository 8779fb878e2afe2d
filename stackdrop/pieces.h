// SPDX-License-Identifier: Zlib
// The seven piece kinds of the falling-block game: their cells in every
// rotation, their colours and the wall-kick offsets tried when they turn.
// Constant tables and pure functions only; nothing here knows the well.
//
//   PieceKind, PieceCells, KickRow    the value types (cells are GridPos)
//   BoxSize, ShapeCells, ShapeColors  per-kind tables, indexed by kindIndex
//   KickJlstz, KickI                  kick rows, selected by kickIndex
//   rotateCell, cellsOf, shapeColor, kickIndex, kicksFor
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "shell/grid_pos.h"
#include "shell/rgb.h"

namespace stackdrop {

using shell::GridPos;

// The values matter: the bag is refilled in this order, the well stores a
// locked cell as the value plus one, and every table below is indexed by it.
enum class PieceKind : std::uint8_t { I, O, T, S, Z, J, L };

inline constexpr std::size_t pieceKindCount = 7;

constexpr std::size_t kindIndex(PieceKind kind) {
    return static_cast<std::size_t>(kind);
}

using PieceCells = std::array<GridPos, 4>;
using KickRow = std::array<GridPos, 5>;

// Side of the square box in which each kind's cells lie and turn.
inline constexpr std::array<std::int64_t, pieceKindCount> BoxSize = {
    4,  // I
    2,  // O
    3,  // T
    3,  // S
    3,  // Z
    3,  // J
    3,  // L
};

// Rotation state 0 (the entry orientation), relative to the box's top-left
// corner. The cell order is kept by every rotation and by the drawing.
inline constexpr std::array<PieceCells, pieceKindCount> ShapeCells = {{
    {{{0, 1}, {1, 1}, {2, 1}, {3, 1}}},  // I: row 1 of its box, not row 0
    {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},  // O
    {{{1, 0}, {0, 1}, {1, 1}, {2, 1}}},  // T: bump above the middle
    {{{1, 0}, {2, 0}, {0, 1}, {1, 1}}},  // S
    {{{0, 0}, {1, 0}, {1, 1}, {2, 1}}},  // Z
    {{{0, 0}, {0, 1}, {1, 1}, {2, 1}}},  // J: bump above the left end
    {{{2, 0}, {0, 1}, {1, 1}, {2, 1}}},  // L: bump above the right end
}};

inline constexpr std::array<shell::Rgb, pieceKindCount> ShapeColors = {{
    {0, 240, 240},  // I cyan
    {240, 240, 0},  // O yellow
    {160, 0, 240},  // T purple
    {0, 240, 0},    // S green
    {240, 0, 0},    // Z red
    {0, 0, 240},    // J blue
    {240, 160, 0},  // L orange
}};

// Kick offsets for T, S, Z, J and L; dy grows downwards, so (x, -1) lifts.
// Rows with equal offsets are still separate turns.
inline constexpr std::array<KickRow, 8> KickJlstz = {{
    {{{0, 0}, {-1, 0}, {-1, -1}, {0, 2}, {-1, 2}}},   // 0 -> 1
    {{{0, 0}, {1, 0}, {1, 1}, {0, -2}, {1, -2}}},     // 1 -> 0
    {{{0, 0}, {1, 0}, {1, 1}, {0, -2}, {1, -2}}},     // 1 -> 2
    {{{0, 0}, {-1, 0}, {-1, -1}, {0, 2}, {-1, 2}}},   // 2 -> 1
    {{{0, 0}, {1, 0}, {1, -1}, {0, 2}, {1, 2}}},      // 2 -> 3
    {{{0, 0}, {-1, 0}, {-1, 1}, {0, -2}, {-1, -2}}},  // 3 -> 2
    {{{0, 0}, {-1, 0}, {-1, 1}, {0, -2}, {-1, -2}}},  // 3 -> 0
    {{{0, 0}, {1, 0}, {1, -1}, {0, 2}, {1, 2}}},      // 0 -> 3
}};

// Kick offsets for the straight piece, same layout.
inline constexpr std::array<KickRow, 8> KickI = {{
    {{{0, 0}, {-2, 0}, {1, 0}, {-2, 1}, {1, -2}}},  // 0 -> 1
    {{{0, 0}, {2, 0}, {-1, 0}, {2, -1}, {-1, 2}}},  // 1 -> 0
    {{{0, 0}, {-1, 0}, {2, 0}, {-1, -2}, {2, 1}}},  // 1 -> 2
    {{{0, 0}, {1, 0}, {-2, 0}, {1, 2}, {-2, -1}}},  // 2 -> 1
    {{{0, 0}, {2, 0}, {-1, 0}, {2, -1}, {-1, 2}}},  // 2 -> 3
    {{{0, 0}, {-2, 0}, {1, 0}, {-2, 1}, {1, -2}}},  // 3 -> 2
    {{{0, 0}, {1, 0}, {-2, 0}, {1, 2}, {-2, -1}}},  // 3 -> 0
    {{{0, 0}, {-1, 0}, {2, 0}, {-1, -2}, {2, 1}}},  // 0 -> 3
}};

// One clockwise quarter-turn of a cell inside a box of side `boxSize`.
GridPos rotateCell(GridPos cell, std::int64_t boxSize);

// The four well cells of a piece whose box corner is at (col, row), turned
// `rot` (0..3) quarter-turns clockwise, in ShapeCells order. No range check:
// cells outside the well are returned like any other.
PieceCells cellsOf(PieceKind kind, std::int64_t col, std::int64_t row, std::int64_t rot);

shell::Rgb shapeColor(PieceKind kind);

// The kick-table row of a turn between neighbouring rotation states.
std::int64_t kickIndex(std::int64_t from, std::int64_t to);

// The five offsets to try, first to last, when turning from `from` to `to`;
// the square only ever turns in place. The row lives as long as the program.
const KickRow& kicksFor(PieceKind kind, std::int64_t from, std::int64_t to);

}  // namespace stackdrop
