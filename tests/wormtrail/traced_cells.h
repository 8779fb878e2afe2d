// SPDX-License-Identifier: Zlib
// The snake game's cells as a traced frame shows them, read back from its
// fills: the squares of one colour, and the snake head first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/probe_log.h"
#include "wormtrail/rules.h"

// The cells of the squares traced with the given colour ("r g b") and inset,
// in drawing order.
inline std::vector<wormtrail::GridPos> tracedCells(const LoggedFrame& frame, const std::string& color,
                                                   std::int64_t insetPx) {
    std::vector<wormtrail::GridPos> cells;
    for (const TracedFill& f : fillsOf(frame)) {
        if (f.color == color + " 255" && f.w == 20 - 2 * insetPx && f.h == f.w) {
            cells.push_back({(f.x - insetPx) / 20, (f.y - insetPx) / 20});
        }
    }
    return cells;
}

inline std::vector<wormtrail::GridPos> tracedFood(const LoggedFrame& frame) {
    return tracedCells(frame, "220 60 60", 2);
}

// The head, then the body from the neck to the tail.
inline std::vector<wormtrail::GridPos> tracedSnake(const LoggedFrame& frame) {
    std::vector<wormtrail::GridPos> snake = tracedCells(frame, "90 220 90", 1);
    const std::vector<wormtrail::GridPos> body = tracedCells(frame, "40 160 40", 1);
    snake.insert(snake.end(), body.begin(), body.end());
    return snake;
}
