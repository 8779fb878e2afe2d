// Random play through the key handler and the timed step, checking the
// game's invariants after every action.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "controls.h"
#include "grid_cells.h"
#include "random_source.h"

namespace {

long actionsToRun() {
    const char* text = std::getenv("TRIO_FUZZ_ACTIONS");
    return text != nullptr ? std::strtol(text, nullptr, 10) : 1'000'000;
}

bool isUnit(GridPos d) {
    return (d.x == 0) != (d.y == 0) && std::abs(d.x) + std::abs(d.y) == 1;
}

// The arrow that brings the head closer to the food along the shorter way
// round, so that random play also grows long snakes.
SDL_Keycode towardFood(const SnakeState& game) {
    const GridPos head = game.snake.front();
    std::int64_t dx = game.food.x - head.x;
    std::int64_t dy = game.food.y - head.y;
    if (std::abs(dx) > gridColumns / 2) {
        dx = -dx;
    }
    if (std::abs(dy) > gridRows / 2) {
        dy = -dy;
    }
    if (dx != 0) {
        return dx > 0 ? SDLK_RIGHT : SDLK_LEFT;
    }
    return dy > 0 ? SDLK_DOWN : SDLK_UP;
}

TEST(SnakeFuzz, InvariantsHoldAfterEveryRandomAction) {
    constexpr SDL_Keycode keys[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN, SDLK_SPACE, SDLK_R, SDLK_A};
    for (const std::uint64_t seed : {0x1234u, 0xfeedfaceu}) {
        state = {seed, seed * 0x9e3779b97f4a7c15u};
        Xoroshiro128Plus actions{seed ^ 0xabcdefu, 77};
        SnakeState game;
        resetGame(game.snake, game.dir, game.nextDir, game.food, game.score, game.gameOver);
        std::int64_t nowMs = 0;
        std::int64_t lastStepMs = 0;
        std::int64_t bestScore = 0;
        long games = 1;
        const long total = actionsToRun();
        for (long i = 0; i < total; ++i) {
            const std::int64_t action = rand(actions, 9);
            if (action <= 2) {
                handleKey(game, keys[rand(actions, 7)]);
            } else if (action <= 4) {
                handleKey(game, towardFood(game));
            } else {
                nowMs += rand(actions, 150);
                const std::int64_t before = lastStepMs;
                if (stepIfDue(game, lastStepMs, nowMs)) {
                    ASSERT_EQ(lastStepMs, nowMs);
                } else {
                    ASSERT_EQ(lastStepMs, before);
                }
            }
            if (game.gameOver && rand(actions, 3) == 0) {
                ASSERT_TRUE(handleKey(game, SDLK_R));
                ++games;
            }
            bestScore = std::max(bestScore, game.score);
            ASSERT_EQ(std::ssize(game.snake), game.score + 3) << "action " << i;
            ASSERT_TRUE(distinctCellsInGrid(game.snake)) << "action " << i;
            ASSERT_TRUE(inGrid(game.food)) << "action " << i;
            ASSERT_EQ(std::find(game.snake.begin(), game.snake.end(), game.food), game.snake.end()) << "action " << i;
            ASSERT_TRUE(isUnit(game.dir) && isUnit(game.nextDir)) << "action " << i;
            ASSERT_FALSE(opposite(game.dir, game.nextDir)) << "action " << i;
        }
        // The run really played: many games, and snakes that grew.
        EXPECT_GT(games, 10) << "seed " << seed;
        EXPECT_GT(bestScore, 10) << "seed " << seed;
    }
}

}  // namespace
