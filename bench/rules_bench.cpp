// SPDX-License-Identifier: Zlib
// Micro-benchmarks of the game rules that run on every key, gravity step or
// snake step, and of the worst case of food placement.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "shell/random_source.h"
#include "stackdrop/rules.h"
#include "wormtrail/rules.h"

namespace {

using shell::GridPos;
using stackdrop::PieceKind;
using stackdrop::PlayState;

// A well with a ragged stack: rows 12..19 full but for one hole per row.
PlayState raggedWell() {
    PlayState s;
    shell::state = {0x1234, 0x5678};
    stackdrop::resetGame(s);
    for (std::int64_t row = 12; row < stackdrop::wellRows; ++row) {
        for (std::int64_t col = 0; col < stackdrop::wellColumns; ++col) {
            s.board[row][col] = col == (row * 3) % stackdrop::wellColumns ? 0 : 1;
        }
    }
    return s;
}

void collidesOnAStack(benchmark::State& bench) {
    const PlayState s = raggedWell();
    std::int64_t row = 0;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(stackdrop::collides(s, PieceKind::T, 3, row, 1));
        row = (row + 1) % 12;
    }
}
BENCHMARK(collidesOnAStack);

// The straight piece against the left wall: the turn fits only at the third
// kick offset, so every call tests three placements.
void tryRotateWithKicks(benchmark::State& bench) {
    PlayState s;
    shell::state = {0x1234, 0x5678};
    stackdrop::resetGame(s);
    s.curKind = PieceKind::I;
    for (auto _ : bench) {
        s.curCol = -2;
        s.curRow = 5;
        s.curRot = 1;
        benchmark::DoNotOptimize(stackdrop::tryRotate(s, 1));
    }
}
BENCHMARK(tryRotateWithKicks);

void ghostRowFromSpawn(benchmark::State& bench) {
    PlayState s;
    shell::state = {0x1234, 0x5678};
    stackdrop::resetGame(s);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(stackdrop::ghostRow(s));
    }
}
BENCHMARK(ghostRowFromSpawn);

// Rows 16..19 full but for column 0; a vertical straight piece fills it and
// clears all four.
PlayState fourRowWell() {
    PlayState s;
    shell::state = {0x1234, 0x5678};
    stackdrop::resetGame(s);
    for (std::int64_t row = 16; row < stackdrop::wellRows; ++row) {
        for (std::int64_t col = 1; col < stackdrop::wellColumns; ++col) {
            s.board[row][col] = 3;
        }
    }
    s.curKind = PieceKind::I;
    s.curCol = -2;
    s.curRow = 0;
    s.curRot = 1;
    return s;
}

void hardDropClearingFourRows(benchmark::State& bench) {
    const PlayState start = fourRowWell();
    PlayState s = start;
    for (auto _ : bench) {
        s.board = start.board;
        s.curKind = start.curKind;
        s.curCol = start.curCol;
        s.curRow = start.curRow;
        s.curRot = start.curRot;
        s.lines = 0;
        s.level = 0;
        stackdrop::hardDrop(s);
        benchmark::DoNotOptimize(s.score);
    }
}
BENCHMARK(hardDropClearingFourRows);

void clearLinesOfFourRows(benchmark::State& bench) {
    PlayState start = fourRowWell();
    for (std::int64_t row = 16; row < stackdrop::wellRows; ++row) {
        start.board[row][0] = 1;
    }
    PlayState s = start;
    for (auto _ : bench) {
        s.board = start.board;
        benchmark::DoNotOptimize(stackdrop::clearLines(s));
    }
}
BENCHMARK(clearLinesOfFourRows);

// Each seventh draw refills and shuffles the bag.
void drawFromBagRuns(benchmark::State& bench) {
    PlayState s;
    shell::state = {0x1234, 0x5678};
    stackdrop::resetGame(s);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(stackdrop::drawFromBag(s));
    }
}
BENCHMARK(drawFromBagRuns);

// Every cell of the wrapping grid once, each the step after the one before:
// along rows that alternate direction, (0, 0) to (39, 0), then (39, 1) back
// to (0, 1) and so on, and moving down from the last cell wraps to the first.
// A snake that follows it never meets itself.
struct Cycle {
    std::vector<GridPos> cells;
    std::vector<GridPos> dirAt;  // by y * gridColumns + x: the direction to the next cell
};

Cycle gridCycle() {
    Cycle c;
    for (std::int64_t y = 0; y < wormtrail::gridRows; ++y) {
        for (std::int64_t i = 0; i < wormtrail::gridColumns; ++i) {
            c.cells.push_back({y % 2 == 0 ? i : wormtrail::gridColumns - 1 - i, y});
        }
    }
    c.dirAt.resize(c.cells.size());
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
        const GridPos here = c.cells[i];
        const GridPos next = c.cells[(i + 1) % c.cells.size()];
        GridPos d{next.x - here.x, next.y - here.y};
        if (d.y < -1) {
            d.y = 1;  // the wrap from the last row back to the first
        }
        c.dirAt[static_cast<std::size_t>(here.y * wormtrail::gridColumns + here.x)] = d;
    }
    return c;
}

// One step of a snake of the given length along the cycle, never eating.
void stepAlongTheCycle(benchmark::State& bench) {
    const Cycle cycle = gridCycle();
    const auto length = static_cast<std::size_t>(bench.range(0));
    std::vector<GridPos> snake(cycle.cells.rbegin() + static_cast<long>(cycle.cells.size() - length),
                               cycle.cells.rend());
    snake.reserve(static_cast<std::size_t>(wormtrail::gridCells));
    GridPos food{-1, -1};  // never reached, so the length stays
    std::int64_t score = 0;
    bool gameOver = false;
    for (auto _ : bench) {
        const GridPos head = snake.front();
        wormtrail::step(snake, cycle.dirAt[static_cast<std::size_t>(head.y * wormtrail::gridColumns + head.x)], food,
                        score, gameOver);
    }
    if (gameOver) {
        bench.SkipWithError("the snake met itself");
    }
}
BENCHMARK(stepAlongTheCycle)->Arg(3)->Arg(100)->Arg(1199);

// With one free cell left, each attempt scans the whole body: about 1,200
// attempts of a 1,199-cell scan per call.
void spawnFoodOverBody(benchmark::State& bench) {
    const Cycle cycle = gridCycle();
    const std::vector<GridPos> snake(cycle.cells.begin(), cycle.cells.begin() + bench.range(0));
    shell::state = {0x1234, 0x5678};
    for (auto _ : bench) {
        benchmark::DoNotOptimize(wormtrail::spawnFood(snake));
    }
}
BENCHMARK(spawnFoodOverBody)->Arg(3)->Arg(1199);

}  // namespace

BENCHMARK_MAIN();
