// SPDX-License-Identifier: Zlib
// The one player of the falling-block game that the tests share (the program
// test's replayed sessions, the fuzzer's steering and the soak planner): per
// piece, the greedy rule picks the turn and column whose landing leaves the
// best well, judged on a copy moved with the same rule calls as the keys.
//
//   stackValue                                  how it values a well
//   Placement, Stacking, judgePlacement,
//   bestPlacement                               the greedy rule
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "stackdrop/rules.h"

// Cleared rows count for a well; a high, holed or bumpy stack counts against it.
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

// Where the greedy rule puts a piece: its turn and the column of its box,
// both as they are after the turns (kicks included) and shifts.
struct Placement {
    std::int64_t rot = 0;
    std::int64_t col = 0;
    std::int64_t turns = 0;  // quarter turns clockwise that get there, 0..3 (3: one press of Z)
};

// How the player stacks.
enum class Stacking {
    clearRows,  // clear rows; keep the stack low, flat and without holes
    fillToTop,  // never clear a row: keep the last column free, fill the rest
};

// The value of one placement; minus infinity when the keys cannot reach it or
// the way of stacking forbids it. Judged on a copy, moved with the same rule
// calls as the keys; the landing uses stamp and clearLines, which draw no
// random numbers.
inline double judgePlacement(const stackdrop::PlayState& s, Stacking way, std::int64_t turns, std::int64_t shift,
                             Placement& where) {
    using namespace stackdrop;
    PlayState trial = s;
    // Three clockwise turns are one counter-clockwise press (Z).
    const std::int64_t presses = turns == 3 ? 1 : turns;
    for (std::int64_t i = 0; i < presses; ++i) {
        if (!tryRotate(trial, turns == 3 ? -1 : 1)) {
            return -std::numeric_limits<double>::infinity();
        }
    }
    for (std::int64_t i = 0; i < std::abs(shift); ++i) {
        if (!tryMove(trial, shift < 0 ? -1 : 1, 0)) {
            return -std::numeric_limits<double>::infinity();
        }
    }
    where = {trial.curRot, trial.curCol, turns};
    if (way == Stacking::fillToTop) {
        for (const GridPos c : cellsOf(trial.curKind, trial.curCol, trial.curRow, trial.curRot)) {
            if (c.x == 9) {
                return -std::numeric_limits<double>::infinity();
            }
        }
    }
    stamp(trial, trial.curKind, trial.curCol, ghostRow(trial), trial.curRot);
    const std::int64_t cleared = clearLines(trial);
    return stackValue(trial.board, cleared);
}

inline Placement bestPlacement(const stackdrop::PlayState& s, Stacking way) {
    Placement best{s.curRot, s.curCol, 0};
    double bestValue = -std::numeric_limits<double>::infinity();
    for (std::int64_t turns = 0; turns < 4; ++turns) {
        for (std::int64_t shift = -5; shift <= 5; ++shift) {
            Placement where;
            const double value = judgePlacement(s, way, turns, shift, where);
            if (value > bestValue) {
                bestValue = value;
                best = where;
            }
        }
    }
    return best;
}
