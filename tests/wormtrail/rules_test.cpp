// SPDX-License-Identifier: Zlib
#include "wormtrail/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "shell/random_source.h"
#include "tests/wormtrail/grid_cells.h"

namespace {

using namespace wormtrail;
using shell::state;
using shell::Xoroshiro128Plus;

// Bodies run from head to tail here, so this snake faces right with its head at (20, 15). It is
// both the body that resetGame must produce and the sample body of many tests below.
const std::vector<GridPos> startBody = {{20, 15}, {19, 15}, {18, 15}};

bool onBody(const std::vector<GridPos>& body, GridPos cell) {
    return std::find(body.begin(), body.end(), cell) != body.end();
}

// Two equal states produce the same draws from then on. Comparing the state before and after a
// call therefore shows whether the call drew at all.
bool sameGenerator(const Xoroshiro128Plus& a, const Xoroshiro128Plus& b) {
    return a.s0 == b.s0 && a.s1 == b.s1;
}

std::vector<GridPos> allCellsExcept(GridPos freeCell) {
    std::vector<GridPos> body;
    for (const GridPos& cell : serpentine()) {
        if (cell != freeCell) {
            body.push_back(cell);
        }
    }
    return body;
}

// Every test starts from a known generator so that failures can be replayed.
class SnakeRules : public ::testing::Test {
protected:
    // The rules draw from this process-wide state, so without the reset a test's food would depend
    // on which tests ran before it. An all-zero state would keep the generator at zero for good,
    // hence the nonzero words.
    void SetUp() override { state = {0x0123456789abcdefULL, 0x0fedcba987654321ULL}; }
};

TEST_F(SnakeRules, ResetStartsAFreshGameWhateverCameBefore) {
    const std::uint64_t seeds[] = {1, 2, 0xdeadbeef, 0xfffffffffffffffULL};
    for (const std::uint64_t seed : seeds) {
        SCOPED_TRACE(seed);
        state = {seed, seed * 3 + 1};
        SnakeState game;
        // These values all differ from those of a fresh game, so a field that resetGame forgot to
        // set would fail a check below.
        game.snake = {{1, 1}, {1, 2}, {1, 3}, {1, 4}};
        game.dir = dirUp;
        game.nextDir = dirLeft;
        game.score = 1;
        game.gameOver = true;
        resetGame(game.snake, game.dir, game.nextDir, game.food, game.score, game.gameOver);
        EXPECT_EQ(game.snake, startBody);
        EXPECT_EQ(game.dir, dirRight);
        EXPECT_EQ(game.nextDir, dirRight);
        EXPECT_EQ(game.score, 0);
        EXPECT_FALSE(game.gameOver);
        EXPECT_TRUE(inGrid(game.food));
        EXPECT_FALSE(onBody(game.snake, game.food));
        // The reset must reserve room for a snake that fills the grid.
        // RandomPlayKeepsTheBodyConsistent relies on this when it checks that the body's storage
        // never moves.
        EXPECT_GE(game.snake.capacity(), static_cast<std::size_t>(gridCells));
    }
}

TEST_F(SnakeRules, StepMovesTheHeadAndWrapsAtEveryEdge) {
    const struct {
        const char* what;
        GridPos head;
        GridPos dir;
        GridPos newHead;
    } cases[] = {
        {"right inside", {20, 15}, dirRight, {21, 15}},    {"down inside", {5, 5}, dirDown, {5, 6}},
        {"off the right edge", {39, 7}, dirRight, {0, 7}}, {"off the left edge", {0, 7}, dirLeft, {39, 7}},
        {"off the top", {12, 0}, dirUp, {12, 29}},         {"off the bottom", {12, 29}, dirDown, {12, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The body is laid out straight behind the head, against the direction of travel. For the
        // head (39, 7) going right that gives (38, 7) and (37, 7). Nothing is wrapped here, so a
        // new case needs two cells of room behind its head.
        const GridPos behind{c.head.x - c.dir.x, c.head.y - c.dir.y};
        const GridPos tail{c.head.x - 2 * c.dir.x, c.head.y - 2 * c.dir.y};
        std::vector<GridPos> body = {c.head, behind, tail};
        GridPos food{30, 20};
        std::int64_t score = 0;
        bool gameOver = false;
        step(body, c.dir, food, score, gameOver);
        EXPECT_EQ(body, (std::vector<GridPos>{c.newHead, c.head, behind}));
        EXPECT_EQ(food, (GridPos{30, 20}));
        EXPECT_EQ(score, 0);
        EXPECT_FALSE(gameOver);
    }
}

TEST_F(SnakeRules, HeadMayEnterTheCellTheTailLeaves) {
    std::vector<GridPos> wholeRow;
    // The head is at column 39 and the tail at column 0, so a step to the right wraps onto the
    // tail's cell.
    for (std::int64_t x = gridColumns - 1; x >= 0; --x) {
        wholeRow.push_back({x, 3});
    }
    // Here step gets its direction without any test for a reversal: turning back is legal for two
    // cells, because the cell behind the head is the tail, while the three-cell startBody dies of
    // the same move in the next test.
    const struct {
        const char* what;
        std::vector<GridPos> body;
        GridPos dir;
    } cases[] = {
        {"square of four", {{5, 5}, {5, 6}, {6, 6}, {6, 5}}, dirRight},
        {"two cells turning back", {{5, 5}, {4, 5}}, dirLeft},
        {"a whole row across the edge", wholeRow, dirRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GridPos> body = c.body;
        GridPos food{30, 20};
        std::int64_t score = 2;
        bool gameOver = false;
        step(body, c.dir, food, score, gameOver);
        ASSERT_FALSE(gameOver);
        // The new head takes the old tail's cell and the other cells each move back one place. The
        // square becomes (6, 5), (5, 5), (5, 6), (6, 6).
        std::vector<GridPos> expected = {c.body.back()};
        expected.insert(expected.end(), c.body.begin(), c.body.end() - 1);
        EXPECT_EQ(body, expected);
        EXPECT_EQ(score, 2);
    }
}

TEST_F(SnakeRules, RunningIntoTheBodyEndsTheGameAndChangesNothingElse) {
    // The second case puts the food on the very body cell that the head hits, so it fails if
    // eating is handled before the collision. In the last case the head wraps from (0, 3) to (39,
    // 3), which is the cell before the tail and therefore still blocked.
    const struct {
        const char* what;
        std::vector<GridPos> body;
        GridPos dir;
        GridPos food;
    } cases[] = {
        {"the cell behind the head", startBody, dirLeft, {30, 20}},
        {"the cell behind the head, food beyond it", startBody, dirLeft, {19, 15}},
        {"a cell in the middle", {{5, 5}, {5, 6}, {6, 6}, {6, 5}, {7, 5}}, dirRight, {0, 0}},
        {"the cell before the tail", {{5, 5}, {5, 6}, {6, 6}, {6, 5}, {6, 4}}, dirRight, {0, 0}},
        {"across the edge", {{0, 3}, {1, 3}, {1, 4}, {0, 4}, {39, 4}, {39, 3}, {38, 3}}, dirLeft, {9, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GridPos> body = c.body;
        GridPos food = c.food;
        std::int64_t score = 7;
        bool gameOver = false;
        // Taken so that the last check can show that a fatal step draws no new food.
        const Xoroshiro128Plus before = state;
        step(body, c.dir, food, score, gameOver);
        EXPECT_TRUE(gameOver);
        EXPECT_EQ(body, c.body);
        EXPECT_EQ(food, c.food);
        EXPECT_EQ(score, 7);
        EXPECT_TRUE(sameGenerator(state, before));
    }
}

TEST_F(SnakeRules, StepNeverClearsGameOver) {
    std::vector<GridPos> body = startBody;
    GridPos food{30, 20};
    std::int64_t score = 0;
    bool gameOver = true;
    // The move itself is legal, so nothing in it would set the flag. Only the flag is checked;
    // what happens to the body of a finished game is left open.
    step(body, dirRight, food, score, gameOver);
    EXPECT_TRUE(gameOver);
}

TEST_F(SnakeRules, EatingGrowsByOneAndPutsNewFoodOffTheBody) {
    const struct {
        const char* what;
        std::vector<GridPos> body;
        GridPos dir;
        GridPos head;  // the food's cell, which the head moves onto
    } cases[] = {
        {"straight ahead", startBody, dirRight, {21, 15}},
        {"across the edge", {{39, 7}, {38, 7}, {37, 7}, {36, 7}}, dirRight, {0, 7}},
        {"turning up across the top", {{3, 0}, {4, 0}, {5, 0}}, dirUp, {3, 29}},
    };
    const std::uint64_t seeds[] = {1, 99, 12345};
    for (const auto& c : cases) {
        for (const std::uint64_t seed : seeds) {
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            // A word and its complement are never both zero, so each seed gives a usable state.
            state = {seed, ~seed};
            std::vector<GridPos> body = c.body;
            const GridPos head = c.head;
            GridPos food = head;
            std::int64_t score = 4;
            bool gameOver = false;
            step(body, c.dir, food, score, gameOver);
            // Nothing is dropped from the tail on this step: the whole old body follows the new
            // head.
            std::vector<GridPos> grown = {head};
            grown.insert(grown.end(), c.body.begin(), c.body.end());
            EXPECT_EQ(body, grown);
            EXPECT_EQ(score, 5);
            EXPECT_FALSE(gameOver);
            EXPECT_TRUE(inGrid(food));
            EXPECT_FALSE(onBody(body, food));
        }
    }
}

// With two free cells, eating one leaves only the other: the new food must be
// drawn over the body with the new head in it.
TEST_F(SnakeRules, NewFoodIsDrawnOverTheBodyWithItsNewHead) {
    // The path ends in the bottom left corner: path[1197] is (2, 29), path[1198] is (1, 29) and
    // path[1199] is (0, 29).
    const std::vector<GridPos> path = serpentine();
    // The head sits at path[1197] and moves left onto path[1198]; path[1199]
    // stays free.
    std::vector<GridPos> body(path.rbegin() + 2, path.rend());
    const std::uint64_t seeds[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const std::uint64_t seed : seeds) {
        SCOPED_TRACE(seed);
        state = {seed, seed << 32};
        std::vector<GridPos> snake = body;
        GridPos food = path[1198];
        // The score fits the body: 1198 cells, less the three a game starts with.
        std::int64_t score = 1195;
        bool gameOver = false;
        step(snake, dirLeft, food, score, gameOver);
        EXPECT_FALSE(gameOver);
        EXPECT_EQ(score, 1196);
        EXPECT_EQ(snake.size(), 1199u);
        // A draw over the old body would also accept path[1198], about half of the time, so it
        // would hardly get through all eight seeds.
        EXPECT_EQ(food, path[1199]);
    }
}

// A player that mostly heads for the food, sometimes turns at random and
// avoids its body when it sees it one cell ahead, so that games grow long
// bodies, wrap around and still end in collisions.
GridPos nextTurn(const SnakeState& s, std::mt19937& turns) {
    // This is also the order in which the directions are tried when the wanted one is blocked.
    const GridPos dirs[] = {dirRight, dirLeft, dirDown, dirUp};
    const GridPos head = s.snake.front();
    GridPos wanted = s.dir;
    if (turns() % 8 == 0) {
        wanted = dirs[turns() % 4];
    } else if (s.food.x != head.x) {
        // The column is matched before the row, and the shorter way across an edge is not
        // considered.
        wanted = s.food.x > head.x ? dirRight : dirLeft;
    } else {
        wanted = s.food.y > head.y ? dirDown : dirUp;
    }
    auto safe = [&](GridPos dir) {
        const GridPos moved = addPos(head, dir);
        // The grid size is added first because % keeps the sign of a negative number: column -1
        // becomes (-1 + 40) % 40 = 39.
        const GridPos next{(moved.x + gridColumns) % gridColumns, (moved.y + gridRows) % gridRows};
        // The tail is left out because its cell is vacated by the same step. The body must not be
        // empty, or end() - 1 would be invalid.
        return !opposite(dir, s.dir) && !onBody({s.snake.begin(), s.snake.end() - 1}, next);
    };
    if (safe(wanted)) {
        return wanted;
    }
    for (const GridPos dir : dirs) {
        if (safe(dir)) {
            return dir;
        }
    }
    // The current direction was among those just rejected, and not as a reversal, so the next step
    // runs into the body and ends the game.
    return s.dir;
}

TEST_F(SnakeRules, RandomPlayKeepsTheBodyConsistent) {
    // The player has its own generator, so its choices do not use up draws meant for the food. The
    // fixed seed repeats the same turns in every run.
    std::mt19937 turns(7);
    int gamesOver = 0;
    std::int64_t bestScore = 0;
    for (int game = 0; game < 20; ++game) {
        SnakeState s;
        // The shared generator is not reseeded between games, so each game gets different food.
        resetGame(s.snake, s.dir, s.nextDir, s.food, s.score, s.gameOver);
        // This must come after the reset, which reserves the storage. Growing within that capacity
        // keeps the pointer valid.
        const GridPos* storage = s.snake.data();
        // The limit ends a game in which the player never collides.
        for (int n = 0; n < 5000 && !s.gameOver; ++n) {
            s.dir = nextTurn(s, turns);
            step(s.snake, s.dir, s.food, s.score, s.gameOver);
            // A game starts with three cells and score 0, and each food adds one to both. The
            // fatal step changes neither, so the check also holds on the last pass.
            ASSERT_EQ(std::ssize(s.snake), s.score + 3);
            ASSERT_TRUE(distinctCellsInGrid(s.snake));
            ASSERT_TRUE(inGrid(s.food));
            ASSERT_FALSE(onBody(s.snake, s.food));
            ASSERT_EQ(s.snake.data(), storage) << "the body's storage moved";
        }
        gamesOver += s.gameOver ? 1 : 0;
        bestScore = std::max(bestScore, s.score);
    }
    // The checks mean little unless the games really grew and collided.
    EXPECT_GE(gamesOver, 15);
    EXPECT_GE(bestScore, 20);
}

TEST(Opposite, TrueOnlyForDirectionsThatCancel) {
    const struct {
        GridPos a, b;
        bool opposite;
    } cases[] = {
        {dirRight, dirLeft, true},   {dirLeft, dirRight, true},  {dirDown, dirUp, true},   {dirUp, dirDown, true},
        {dirRight, dirRight, false}, {dirRight, dirDown, false}, {dirRight, dirUp, false}, {dirUp, dirLeft, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(opposite(c.a, c.b), c.opposite) << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y;
    }
}

TEST(AddPos, AddsWithoutWrapping) {
    // Column 40 is off the grid: addPos gives the plain sum, and callers such as nextTurn wrap it
    // themselves.
    EXPECT_EQ(addPos({39, 7}, dirRight), (GridPos{40, 7}));
    EXPECT_EQ(addPos({12, 0}, dirUp), (GridPos{12, -1}));
    EXPECT_EQ(addPos({3, 4}, {-5, 10}), (GridPos{-2, 14}));
}

TEST_F(SnakeRules, SpawnFoodDrawsTheColumnThenTheRow) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        state = {seed * 0x9e3779b97f4a7c15ULL, seed};
        // A copy, so the draws below leave the shared state untouched for spawnFood to start from
        // the same point.
        Xoroshiro128Plus replay = state;
        // The bound is inclusive, 39 being the last column. Swapping this line with the next would
        // hand each coordinate the other's draw.
        const std::int64_t x = rand(replay, 39);
        const std::int64_t y = rand(replay, 29);
        // spawnFood draws again when a cell is on the body, so a single replayed pair would no
        // longer match it. Such seeds are skipped here and covered by
        // SpawnFoodTakesTheFirstDrawOffTheBody.
        if (onBody(startBody, {x, y})) {
            continue;
        }
        EXPECT_EQ(spawnFood(startBody), (GridPos{x, y}));
        EXPECT_TRUE(sameGenerator(state, replay));
    }
}

// Each call draws afresh: 2000 foods in a row over the start body land in
// every column and every row, and never on the body.
TEST_F(SnakeRules, SpawnFoodReachesEveryColumnAndRow) {
    std::vector<bool> columns(gridColumns), rows(gridRows);
    for (int n = 0; n < 2000; ++n) {
        const GridPos food = spawnFood(startBody);
        // This has to stop the test at once, since the coordinates index the two vectors below.
        ASSERT_TRUE(inGrid(food)) << "food " << n;
        ASSERT_FALSE(onBody(startBody, food)) << "food " << n;
        columns[static_cast<std::size_t>(food.x)] = true;
        rows[static_cast<std::size_t>(food.y)] = true;
    }
    EXPECT_EQ(std::count(columns.begin(), columns.end(), false), 0);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), false), 0);
}

// The food is the first of the cells drawn afresh, column then row, that is
// off the body: over a body, spawnFood gives what repeated draws over no body
// give first off it, and leaves the generator where they leave it.
TEST_F(SnakeRules, SpawnFoodTakesTheFirstDrawOffTheBody) {
    std::vector<GridPos> checkerboard;
    for (std::int64_t y = 0; y < gridRows; ++y) {
        // Even rows take columns 0 to 38 and odd rows 1 to 39, in steps of two. The 600 cells
        // cover half the grid, so about every second draw is rejected.
        for (std::int64_t x = (y % 2); x < gridColumns; x += 2) {
            checkerboard.push_back({x, y});
        }
    }
    const std::vector<GridPos> bodies[] = {startBody, checkerboard};
    for (const std::vector<GridPos>& body : bodies) {
        for (int n = 0; n < 200; ++n) {
            SCOPED_TRACE("body of " + std::to_string(body.size()) + ", food " + std::to_string(n));
            const Xoroshiro128Plus start = state;
            const GridPos food = spawnFood(body);
            const Xoroshiro128Plus after = state;
            // Rewinds the generator so that the draws over no body start exactly where
            // spawnFood(body) did.
            state = start;
            GridPos first = spawnFood({});
            // With an empty body every call accepts its first draw, so one call is one draw. The
            // cap turns a search that finds nothing into a failed check rather than a hang.
            for (int draws = 1; onBody(body, first) && draws < 10'000; ++draws) {
                first = spawnFood({});
            }
            EXPECT_EQ(food, first);
            EXPECT_TRUE(sameGenerator(state, after));
        }
    }
}

TEST_F(SnakeRules, SpawnFoodFindsTheOneFreeCell) {
    const GridPos freeCells[] = {{0, 0}, {39, 29}, {39, 0}, {0, 29}, {17, 4}, {20, 15}};
    for (const GridPos freeCell : freeCells) {
        SCOPED_TRACE(::testing::PrintToString(freeCell));
        // With 1199 of 1200 cells taken, an even draw needs about 1200 tries on average, so giving
        // up after a few hundred would often miss the free cell.
        EXPECT_EQ(spawnFood(allCellsExcept(freeCell)), freeCell);
    }
}

TEST_F(SnakeRules, FillingTheGridWinsAndEndsTheGame) {
    const std::vector<GridPos> path = serpentine();
    std::vector<GridPos> body(path.rbegin() + 1, path.rend());  // head path[1198] = (1, 29)
    // Gives the body the room resetGame would give it, so growing from 1199 to 1200 cells needs no
    // new storage.
    body.reserve(static_cast<std::size_t>(gridCells));
    GridPos food = path[1199];  // (0, 29), the last free cell, left of the head
    std::int64_t score = 1196;
    bool gameOver = false;
    const Xoroshiro128Plus before = state;
    step(body, dirLeft, food, score, gameOver);
    EXPECT_TRUE(gameOver);
    // The last food still counts, although eating it ends the game: 1200 cells less the starting
    // three.
    EXPECT_EQ(score, 1197);
    ASSERT_EQ(std::ssize(body), gridCells);
    EXPECT_EQ(body.front(), path[1199]);
    EXPECT_TRUE(distinctCellsInGrid(body));
    // No free cell is left for the food, so it stays where it was eaten.
    EXPECT_EQ(food, body.front());
    EXPECT_TRUE(sameGenerator(state, before));
}

TEST_F(SnakeRules, SpawnFoodOverAFullGridDrawsNothingAndReturns) {
    std::vector<GridPos> full = serpentine();
    std::reverse(full.begin(), full.end());
    const Xoroshiro128Plus before = state;
    // A full grid returns the head's cell, which is what keeps the food in place after the winning
    // step. Drawing until a free cell turned up would never end here.
    EXPECT_EQ(spawnFood(full), full.front());
    EXPECT_TRUE(sameGenerator(state, before));
}

TEST(Title, ShowsTheScoreAndTheEndOfTheGame) {
    // The last case is the longest title a score of zero or more can give, with 19 digits and the
    // game-over suffix, so it also tests that the text has enough room.
    const struct {
        std::int64_t score;
        bool gameOver;
        const char* title;
    } cases[] = {
        {0, false, "Wormtrail - Score: 0"},
        {7, false, "Wormtrail - Score: 7"},
        {136, false, "Wormtrail - Score: 136"},
        {0, true, "Wormtrail - Score: 0 - Game Over (R to restart)"},
        {1197, true, "Wormtrail - Score: 1197 - Game Over (R to restart)"},
        {std::numeric_limits<std::int64_t>::max(), true,
         "Wormtrail - Score: 9223372036854775807 - Game Over (R to restart)"},
    };
    for (const auto& c : cases) {
        SnakeState game;
        game.score = c.score;
        game.gameOver = c.gameOver;
        EXPECT_STREQ(titleString(game).text.data(), c.title);
    }
}

}  // namespace
