// SPDX-License-Identifier: Zlib
// The falling-block rules without a window: the piece catalogue, motion,
// the bag, locking, scoring and the status text.
#include "stackdrop/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "shell/random_source.h"
#include "stackdrop/pieces.h"

namespace {

using namespace stackdrop;
using enum PieceKind;
using shell::Xoroshiro128Plus;

constexpr std::array<PieceKind, 7> allKinds = {I, O, T, S, Z, J, L};

std::string kindName(PieceKind kind) {
    return std::string(1, "IOTSZJL"[kindIndex(kind)]);
}

// A known generator state, so that bag draws can be predicted.
void seedForTest() {
    shell::state = {0x0123456789abcdefULL, 0xfedcba9876543210ULL};
}

// What the bag yields from `g` on a refill: the kinds in order, shuffled,
// then taken from the back.
std::array<PieceKind, 7> nextRun(Xoroshiro128Plus& g) {
    std::array<PieceKind, 7> bag = allKinds;
    shuffle(g, std::span<PieceKind>(bag));
    std::reverse(bag.begin(), bag.end());
    return bag;
}

void fillRow(PlayState& s, std::size_t row, std::int64_t value = 1) {
    s.board[row].fill(value);
}

// A falling piece placed by hand on an otherwise untouched state.
PlayState withPiece(PieceKind kind, std::int64_t col, std::int64_t row, std::int64_t rot) {
    PlayState s;
    s.curKind = kind;
    s.curCol = col;
    s.curRow = row;
    s.curRot = rot;
    return s;
}

TEST(PieceCatalogue, CellsOfKeepTheTableOrderUnderEveryTurn) {
    const struct {
        PieceKind kind;
        std::int64_t col, row, rot;
        PieceCells cells;
    } cases[] = {
        {I, 0, 0, 0, {{{0, 1}, {1, 1}, {2, 1}, {3, 1}}}},   {I, 0, 0, 1, {{{2, 0}, {2, 1}, {2, 2}, {2, 3}}}},
        {I, 0, 0, 2, {{{3, 2}, {2, 2}, {1, 2}, {0, 2}}}},   {I, 0, 0, 3, {{{1, 3}, {1, 2}, {1, 1}, {1, 0}}}},
        {T, 0, 0, 1, {{{2, 1}, {1, 0}, {1, 1}, {1, 2}}}},  // the stem points right
        {O, 0, 0, 0, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}},   {O, 0, 0, 1, {{{1, 0}, {1, 1}, {0, 0}, {0, 1}}}},
        {L, 3, -1, 0, {{{5, -1}, {3, 0}, {4, 0}, {5, 0}}}},  // above the well like any other
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(kindName(c.kind) + " rot " + std::to_string(c.rot));
        EXPECT_EQ(cellsOf(c.kind, c.col, c.row, c.rot), c.cells);
    }
}

// A quarter turn clockwise, with rows growing downwards, takes a step right
// to a step down and a step down to a step left, and maps the box onto itself
// with its top-left corner going to the top-right one; a transpose or a turn
// the other way fails each of these.
TEST(PieceCatalogue, AQuarterTurnIsAClockwiseRotationOfTheBox) {
    for (const std::int64_t boxSize : {2, 3, 4}) {
        SCOPED_TRACE("box " + std::to_string(boxSize));
        EXPECT_EQ(rotateCell({0, 0}, boxSize), (GridPos{boxSize - 1, 0}));
        std::vector<GridPos> images;
        for (std::int64_t y = 0; y < boxSize; ++y) {
            for (std::int64_t x = 0; x < boxSize; ++x) {
                const GridPos cell = rotateCell({x, y}, boxSize);
                EXPECT_TRUE(cell.x >= 0 && cell.x < boxSize && cell.y >= 0 && cell.y < boxSize)
                    << "(" << x << ", " << y << ") leaves the box";
                images.push_back(cell);
                if (x + 1 < boxSize) {
                    EXPECT_EQ(rotateCell({x + 1, y}, boxSize), (GridPos{cell.x, cell.y + 1}))
                        << "right of (" << x << ", " << y << ")";
                }
                if (y + 1 < boxSize) {
                    EXPECT_EQ(rotateCell({x, y + 1}, boxSize), (GridPos{cell.x - 1, cell.y}))
                        << "below (" << x << ", " << y << ")";
                }
            }
        }
        std::sort(images.begin(), images.end(),
                  [](GridPos a, GridPos b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        EXPECT_EQ(std::adjacent_find(images.begin(), images.end()), images.end()) << "two cells meet";
    }
}

TEST(PieceCatalogue, FourQuarterTurnsGiveBackTheStartAndTheSquareNeverChangesItsCells) {
    for (const PieceKind kind : allKinds) {
        SCOPED_TRACE(kindName(kind));
        for (const GridPos cell : ShapeCells[kindIndex(kind)]) {
            GridPos turned = cell;
            for (int i = 0; i < 4; ++i) {
                turned = rotateCell(turned, BoxSize[kindIndex(kind)]);
            }
            EXPECT_EQ(turned, cell);
        }
    }
    PieceCells rot0 = cellsOf(O, 4, 7, 0);
    std::sort(rot0.begin(), rot0.end(), [](GridPos a, GridPos b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    for (std::int64_t rot = 1; rot < 4; ++rot) {
        PieceCells cells = cellsOf(O, 4, 7, rot);
        std::sort(cells.begin(), cells.end(), [](GridPos a, GridPos b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        EXPECT_EQ(cells, rot0) << "rot " << rot;
    }
}

// Each kick is where the piece's turning point sits in one state less where
// it sits in the other, one place per offset in the row. So turning back
// kicks by the negated offsets, in the same order, and four turns the same
// way round kick by nothing in all. Every row of both tables is held against
// its reverse and against the other three turns of its circle; the first
// offset is the turn in place, and the square never moves.
TEST(PieceCatalogue, TurningBackOrRoundKicksByNothingInAll) {
    for (const PieceKind kind : allKinds) {
        for (std::int64_t from = 0; from < 4; ++from) {
            for (const std::int64_t to : {(from + 1) % 4, (from + 3) % 4}) {
                SCOPED_TRACE(kindName(kind) + " " + std::to_string(from) + " -> " + std::to_string(to));
                const KickRow& there = kicksFor(kind, from, to);
                const KickRow& back = kicksFor(kind, to, from);
                EXPECT_EQ(there[0], (GridPos{0, 0}));
                for (std::size_t i = 0; i < there.size(); ++i) {
                    EXPECT_EQ(back[i], (GridPos{-there[i].x, -there[i].y})) << "offset " << i;
                }
                if (kind == O) {
                    EXPECT_EQ(there, KickRow{});
                }
            }
        }
        for (std::size_t i = 0; i < KickRow{}.size(); ++i) {
            GridPos round{0, 0};
            for (std::int64_t from = 0; from < 4; ++from) {
                const GridPos kick = kicksFor(kind, from, (from + 1) % 4)[i];
                round = {round.x + kick.x, round.y + kick.y};
            }
            EXPECT_EQ(round, (GridPos{0, 0})) << kindName(kind) << ", offset " << i << ", four turns clockwise";
        }
    }
}

TEST(WellMotion, CollidesAtTheSidesTheFloorAndLockedCellsButNotAboveTheWell) {
    PlayState s;
    s.board[0][0] = 1;
    s.board[10][5] = 4;
    const struct {
        const char* what;
        PieceKind kind;
        std::int64_t col, row, rot;
        bool collides;
    } cases[] = {
        {"T with its bump at row -1", T, 3, -1, 0, false},
        {"T entirely above the well", T, 3, -5, 0, false},
        {"I upright in column -1, above the well", I, -3, -6, 1, true},
        {"I upright in column 10, above the well", I, 8, -6, 1, true},
        {"I flat against the left side", I, 0, 4, 0, false},
        {"I flat one column too far left", I, -1, 4, 0, true},
        {"I flat against the right side", I, 6, 4, 0, false},
        {"I flat one column too far right", I, 7, 4, 0, true},
        {"T resting on the floor", T, 3, 18, 0, false},
        {"T reaching row 20", T, 3, 19, 0, true},
        {"I upright reaching row 20", I, 1, 17, 1, true},
        {"O over the locked cell at (5, 10)", O, 4, 9, 0, true},
        {"O beside the locked cell", O, 6, 9, 0, false},
        {"O over the locked cell at (0, 0)", O, 0, -1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(collides(s, c.kind, c.col, c.row, c.rot), c.collides);
    }
}

TEST(WellMotion, MovesThatDoNotFitChangeNothing) {
    PlayState s = withPiece(T, 0, 18, 0);
    const PlayState before = s;
    EXPECT_FALSE(tryMove(s, -1, 0));
    EXPECT_FALSE(tryMove(s, 0, 1));  // the blocked soft drop: no lock either
    EXPECT_EQ(s, before);
    EXPECT_TRUE(tryMove(s, 1, 0));
    EXPECT_EQ(s.curCol, 1);
    EXPECT_TRUE(tryMove(s, 0, -1));
    EXPECT_EQ(s.curRow, 17);
}

TEST(WellMotion, WallKicks) {
    // I upright with its cells in column 0: in place and (-1, 0) hit the left
    // side, (2, 0) of the 1 -> 2 row fits.
    PlayState straight = withPiece(I, -2, 5, 1);
    EXPECT_TRUE(tryRotate(straight, 1));
    EXPECT_EQ(straight.curRot, 2);
    EXPECT_EQ(straight.curCol, 0);
    EXPECT_EQ(straight.curRow, 5);
    EXPECT_EQ(cellsOf(I, straight.curCol, straight.curRow, straight.curRot),
              (PieceCells{{{3, 7}, {2, 7}, {1, 7}, {0, 7}}}));

    // T with its bar in column 0 and the stem pointing right: (1, 0) fits.
    PlayState tee = withPiece(T, -1, 5, 1);
    EXPECT_TRUE(tryRotate(tee, 1));
    EXPECT_EQ(tee.curRot, 2);
    EXPECT_EQ(tee.curCol, 0);
    EXPECT_EQ(tee.curRow, 5);

    // With the floor in the way of the turn in place, the first kick that
    // lifts the piece is taken: T 0 -> 3 at the floor tries (0,0), (1,0),
    // then (1,-1).
    PlayState lifted = withPiece(T, 3, 18, 0);
    lifted.board[19].fill(1);
    lifted.board[19][3] = 0;
    lifted.board[19][4] = 0;
    lifted.board[19][5] = 0;
    lifted.board[19][6] = 0;
    EXPECT_TRUE(tryRotate(lifted, -1));
    EXPECT_EQ(lifted.curRot, 3);
    EXPECT_EQ(lifted.curCol, 4);
    EXPECT_EQ(lifted.curRow, 17);
}

TEST(WellMotion, ATurnWithoutRoomChangesNothingAndTheSquareTurnsInPlace) {
    PlayState boxed = withPiece(I, 0, 17, 0);
    for (std::size_t row = 10; row < 20; ++row) {
        boxed.board[row].fill(1);
    }
    boxed.board[18].fill(0);  // a one-row tunnel: the straight piece cannot stand up
    const PlayState before = boxed;
    EXPECT_FALSE(tryRotate(boxed, 1));
    EXPECT_FALSE(tryRotate(boxed, -1));
    EXPECT_EQ(boxed, before);

    PlayState square = withPiece(O, 4, 8, 0);
    for (std::int64_t turn = 1; turn <= 4; ++turn) {
        EXPECT_TRUE(tryRotate(square, 1));
        EXPECT_EQ(square.curRot, turn % 4);
        EXPECT_EQ(square.curCol, 4);
        EXPECT_EQ(square.curRow, 8);
    }
    EXPECT_TRUE(tryRotate(square, -1));
    EXPECT_EQ(square.curRot, 3);
}

TEST(WellMotion, GhostRowFromTheEntryPlaceOnAnEmptyWell) {
    for (const PieceKind kind : allKinds) {
        SCOPED_TRACE(kindName(kind));
        PlayState s = withPiece(kind, (10 - BoxSize[kindIndex(kind)]) / 2, -1, 0);
        EXPECT_EQ(ghostRow(s), 18);
    }
    EXPECT_EQ(ghostRow(withPiece(I, 3, -1, 1)), 16);

    PlayState onStack = withPiece(T, 3, -1, 0);
    onStack.board[12][4] = 1;
    EXPECT_EQ(ghostRow(onStack), 10);
}

TEST(Bag, SevenDrawsFromAnEmptyBagGiveEachKindOnceInTheShuffledOrder) {
    seedForTest();
    Xoroshiro128Plus replay = shell::state;
    PlayState s;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::array<PieceKind, 7> expected = nextRun(replay);
        std::array<PieceKind, 7> drawn{};
        for (PieceKind& kind : drawn) {
            kind = drawFromBag(s);
        }
        EXPECT_EQ(drawn, expected);
        EXPECT_TRUE(s.bag.empty());
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, allKinds);
    }
    EXPECT_EQ(shell::state.s0, replay.s0);  // nothing else drew from the generator
    EXPECT_EQ(shell::state.s1, replay.s1);
}

TEST(Spawn, EntryPlaceOfEveryKind) {
    for (const PieceKind kind : allKinds) {
        SCOPED_TRACE(kindName(kind));
        seedForTest();
        PlayState s = withPiece(T, 7, 12, 2);
        s.nextKind = kind;
        spawnNew(s);
        EXPECT_EQ(s.curKind, kind);
        EXPECT_EQ(s.curCol, kind == I ? 3 : kind == O ? 4 : 3);
        EXPECT_EQ(s.curRow, -1);
        EXPECT_EQ(s.curRot, 0);
        EXPECT_FALSE(s.gameOver);
        EXPECT_EQ(s.bag.size(), 6u);
    }
}

TEST(Spawn, GameOverOnlyWhenAnEntryCellInRowZeroIsTaken) {
    const struct {
        const char* what;
        PieceKind kind;
        std::int64_t lockedCol;  // locked cell in row 0
        bool over;
    } cases[] = {
        {"T over its middle cell", T, 4, true},       {"T beside its cells", T, 6, false},
        {"T under nothing at column 0", T, 0, false}, {"I at its last cell", I, 6, true},
        {"O at its left cell", O, 4, true},           {"O beside it", O, 3, false},
        {"L under its bump's column", L, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seedForTest();
        PlayState s;
        s.score = 1240;
        s.board[0][static_cast<std::size_t>(c.lockedCol)] = 7;
        s.nextKind = c.kind;
        const Board boardBefore = s.board;
        spawnNew(s);
        EXPECT_EQ(s.gameOver, c.over);
        EXPECT_EQ(s.board, boardBefore);  // the piece that did not fit is not written in
        EXPECT_EQ(s.curKind, c.kind);
        EXPECT_EQ(s.curRow, -1);
        EXPECT_STREQ(titleString(s).text.data(), c.over ? "Stackdrop - Score: 1240 - Game Over (R to restart)"
                                                        : "Stackdrop - Score: 1240 - Lines: 0 - Level: 0");
    }
}

TEST(Locking, ClearLinesRemovesFullRowsThatAreNotAdjacent) {
    PlayState s;
    fillRow(s, 19);
    fillRow(s, 17, 2);
    s.board[18].fill(3);
    s.board[18][9] = 0;
    s.board[16][2] = 5;
    s.board[0][7] = 6;
    EXPECT_EQ(clearLines(s), 2);
    std::array<std::int64_t, 10> former18{};
    former18.fill(3);
    former18[9] = 0;
    EXPECT_EQ(s.board[19], former18);
    std::array<std::int64_t, 10> former16{};
    former16[2] = 5;
    EXPECT_EQ(s.board[18], former16);
    EXPECT_EQ(s.board[2][7], 6);
    EXPECT_EQ(s.board[0], (std::array<std::int64_t, 10>{}));
    EXPECT_EQ(s.board[1], (std::array<std::int64_t, 10>{}));

    PlayState top;
    fillRow(top, 0);
    top.board[5][5] = 2;
    EXPECT_EQ(clearLines(top), 1);
    EXPECT_EQ(top.board[0], (std::array<std::int64_t, 10>{}));
    EXPECT_EQ(top.board[5][5], 2);

    PlayState none;
    none.board[19].fill(1);
    none.board[19][0] = 0;
    const Board before = none.board;
    EXPECT_EQ(clearLines(none), 0);
    EXPECT_EQ(none.board, before);
}

TEST(Locking, StampDropsCellsOutsideTheWell) {
    PlayState s;
    stamp(s, L, 3, -1, 0);  // the bump at (5, -1) lies above the well
    Board expected{};
    expected[0][3] = expected[0][4] = expected[0][5] = 7;
    EXPECT_EQ(s.board, expected);
}

// Fills the bottom `rows` rows except column 0 and drops an upright I there,
// so that one lock clears exactly `rows` rows.
void lockClearing(PlayState& s, std::int64_t rows) {
    s.board = {};
    for (std::int64_t r = 0; r < rows; ++r) {
        s.board[static_cast<std::size_t>(19 - r)].fill(4);
        s.board[static_cast<std::size_t>(19 - r)][0] = 0;
    }
    s.curKind = I;
    s.curRot = 1;
    s.curCol = -2;
    s.curRow = 16;
    lockPiece(s);
}

TEST(Locking, ScoreLinesAndLevelUseTheLevelFromBeforeTheLock) {
    seedForTest();
    PlayState s;
    resetGame(s);
    const struct {
        std::int64_t cleared, score, lines, level;
    } steps[] = {{4, 1200, 4, 0},  {4, 2400, 8, 0},  {1, 2440, 9, 0},
                 {2, 2540, 11, 1}, {3, 3140, 14, 1}, {4, 5540, 18, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE("clearing " + std::to_string(step.cleared) + " towards " + std::to_string(step.score));
        lockClearing(s, step.cleared);
        EXPECT_EQ(s.score, step.score);
        EXPECT_EQ(s.lines, step.lines);
        EXPECT_EQ(s.level, step.level);
        EXPECT_FALSE(s.gameOver);
    }
    EXPECT_STREQ(titleString(s).text.data(), "Stackdrop - Score: 5540 - Lines: 18 - Level: 1");
}

TEST(Locking, ALockThatClearsNothingScoresNothingAndSpawnsTheNextPiece) {
    seedForTest();
    PlayState s;
    resetGame(s);
    s.score = 300;
    s.lines = 13;
    s.level = 1;
    s.curKind = T;
    s.curCol = 2;
    s.curRow = 18;
    s.curRot = 0;
    const PieceKind next = s.nextKind;
    lockPiece(s);
    EXPECT_EQ(s.score, 300);
    EXPECT_EQ(s.lines, 13);
    EXPECT_EQ(s.level, 1);
    Board expected{};
    expected[18][3] = expected[19][2] = expected[19][3] = expected[19][4] = 3;
    EXPECT_EQ(s.board, expected);
    EXPECT_EQ(s.curKind, next);
    EXPECT_EQ(s.curRow, -1);
    EXPECT_FALSE(s.gameOver);
}

TEST(Locking, HardDropAndGravityStep) {
    seedForTest();
    PlayState s;
    resetGame(s);
    s.curKind = J;
    s.curCol = 0;
    s.curRow = 4;
    s.curRot = 0;
    EXPECT_FALSE(stepDown(s));
    EXPECT_EQ(s.curRow, 5);
    EXPECT_EQ(s.board, Board{});

    hardDrop(s);  // lands on the floor at row 18 and locks
    Board expected{};
    expected[18][0] = expected[19][0] = expected[19][1] = expected[19][2] = 6;
    EXPECT_EQ(s.board, expected);
    EXPECT_EQ(s.curRow, -1);

    // A piece that already rests locks at once, in place, by either drop.
    s.curKind = O;
    s.curCol = 0;
    s.curRow = 16;
    s.curRot = 0;
    EXPECT_TRUE(stepDown(s));
    expected[16][0] = expected[16][1] = expected[17][0] = expected[17][1] = 2;
    EXPECT_EQ(s.board, expected);
    EXPECT_EQ(s.curRow, -1);

    s.curKind = O;
    s.curCol = 0;
    s.curRow = 14;
    s.curRot = 0;
    hardDrop(s);
    expected[14][0] = expected[14][1] = expected[15][0] = expected[15][1] = 2;
    EXPECT_EQ(s.board, expected);
    EXPECT_EQ(s.score, 0);  // dropping earns nothing
}

TEST(NewGame, ResetEmptiesTheWellAndTakesTheFirstTwoDrawsOfAFreshBag) {
    seedForTest();
    PlayState s;
    resetGame(s);
    for (std::size_t row = 0; row < 20; ++row) {
        s.board[row].fill(5);
    }
    s.score = 999;
    s.lines = 33;
    s.level = 3;
    s.gameOver = true;
    drawFromBag(s);  // a half-used bag must not carry over

    Xoroshiro128Plus replay = shell::state;
    const std::array<PieceKind, 7> run = nextRun(replay);
    resetGame(s);
    EXPECT_EQ(s.board, Board{});
    EXPECT_EQ(s.score, 0);
    EXPECT_EQ(s.lines, 0);
    EXPECT_EQ(s.level, 0);
    EXPECT_FALSE(s.gameOver);
    EXPECT_EQ(s.curKind, run[0]);
    EXPECT_EQ(s.nextKind, run[1]);
    EXPECT_EQ(s.bag.size(), 5u);
    EXPECT_EQ(s.curRow, -1);
    EXPECT_EQ(s.curRot, 0);
    EXPECT_STREQ(titleString(s).text.data(), "Stackdrop - Score: 0 - Lines: 0 - Level: 0");
}

TEST(StatusText, PlainDecimalsInBothStates) {
    PlayState s;
    s.score = 123456;
    s.lines = 1005;
    s.level = 100;
    EXPECT_STREQ(titleString(s).text.data(), "Stackdrop - Score: 123456 - Lines: 1005 - Level: 100");
    s.gameOver = true;
    EXPECT_STREQ(titleString(s).text.data(), "Stackdrop - Score: 123456 - Game Over (R to restart)");

    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    s = PlayState{};
    s.score = most;
    s.lines = most;
    s.level = most;
    const std::string m = std::to_string(most);
    EXPECT_EQ(std::string(titleString(s).text.data()), "Stackdrop - Score: " + m + " - Lines: " + m + " - Level: " + m);
}

}  // namespace
