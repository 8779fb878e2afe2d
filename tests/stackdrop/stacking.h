// SPDX-License-Identifier: Zlib
// How the tests' greedy players value a well after a placement: cleared rows
// count for it; a high, holed or bumpy stack counts against it. The program
// test's replayed player and the soak planner share it, each searching its
// placements its own way.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "stackdrop/rules.h"

inline double stackValue(const stackdrop::Board& board, std::int64_t clearedRows) {
    double height = 0;
    double holes = 0;
    double bumps = 0;
    double previous = -1;
    for (std::size_t c = 0; c < 10; ++c) {
        std::size_t top = 20;
        for (std::size_t r = 0; r < 20; ++r) {
            if (board[r][c] != 0 && top == 20) {
                top = r;
            }
            holes += (top < r && board[r][c] == 0) ? 1 : 0;
        }
        const auto columnHeight = static_cast<double>(20 - top);
        height += columnHeight;
        bumps += previous < 0 ? 0 : std::abs(columnHeight - previous);
        previous = columnHeight;
    }
    return 0.76 * static_cast<double>(clearedRows) - 0.51 * height - 0.36 * holes - 0.18 * bumps;
}
