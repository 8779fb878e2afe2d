// SPDX-License-Identifier: Zlib
// Helpers shared by the snake game's tests: printing cells in
// failure messages and building bodies that cover most of the grid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

#include "wormtrail/rules.h"

namespace shell {

// How GoogleTest shows a cell in a failure message.
inline void PrintTo(const GridPos& cell, std::ostream* os) {
    *os << "(" << cell.x << ", " << cell.y << ")";
}

}  // namespace shell

inline bool inGrid(shell::GridPos cell) {
    return cell.x >= 0 && cell.x < wormtrail::gridColumns && cell.y >= 0 && cell.y < wormtrail::gridRows;
}

// True when every cell is inside the grid and no two are equal.
inline bool distinctCellsInGrid(std::span<const shell::GridPos> cells) {
    std::vector<bool> seen(static_cast<std::size_t>(wormtrail::gridCells), false);
    for (const shell::GridPos& cell : cells) {
        if (!inGrid(cell)) {
            return false;
        }
        const auto index = static_cast<std::size_t>(cell.y * wormtrail::gridColumns + cell.x);
        if (seen[index]) {
            return false;
        }
        seen[index] = true;
    }
    return true;
}

// Every cell once, along rows that alternate direction: (0, 0) to (39, 0),
// then (39, 1) back to (0, 1), and so on, ending at (0, 29). Neighbours in
// the list are neighbours on the grid.
inline std::vector<shell::GridPos> serpentine() {
    std::vector<shell::GridPos> cells;
    for (std::int64_t y = 0; y < wormtrail::gridRows; ++y) {
        for (std::int64_t i = 0; i < wormtrail::gridColumns; ++i) {
            cells.push_back({y % 2 == 0 ? i : wormtrail::gridColumns - 1 - i, y});
        }
    }
    return cells;
}
