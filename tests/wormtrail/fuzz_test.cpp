// SPDX-License-Identifier: Zlib
// Random play through the key handler and the timed step, checking the
// game's invariants after every action, and that the title is set exactly
// when a step or a restart happens. TRIO_FUZZ_ACTIONS sets the number of
// actions (fuzz_actions.h).
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "shell/random_source.h"
#include "tests/support/fuzz_actions.h"
#include "tests/support/title_window.h"
#include "tests/wormtrail/grid_cells.h"
#include "wormtrail/controls.h"
#include "wormtrail/rules.h"

namespace {

using namespace wormtrail;

constexpr const char* untouchedTitle = "untouched";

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

class SnakeFuzz : public WithTitleWindow {
protected:
    // Whether `action` set the window's title.
    template <typename Action>
    static bool retitles(Action&& action) {
        SDL_SetWindowTitle(window, untouchedTitle);
        action();
        return std::string(SDL_GetWindowTitle(window)) != untouchedTitle;
    }
};

TEST_F(SnakeFuzz, InvariantsHoldAfterEveryRandomAction) {
    constexpr SDL_Keycode keys[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN, SDLK_SPACE, SDLK_R, SDLK_A};
    for (const std::uint64_t seed : {0x1234u, 0xfeedfaceu}) {
        shell::state = {seed, seed * 0x9e3779b97f4a7c15u};
        shell::Xoroshiro128Plus actions{seed ^ 0xabcdefu, 77};
        SnakeState game;
        resetGame(game.snake, game.dir, game.nextDir, game.food, game.score, game.gameOver);
        std::int64_t nowMs = 0;
        std::int64_t lastStepMs = 0;
        std::int64_t bestScore = 0;
        long games = 1;
        const long total = fuzzActionsToRun();
        for (long i = 0; i < total; ++i) {
            const std::int64_t action = rand(actions, 9);
            const bool wasOver = game.gameOver;
            if (action <= 2) {
                const SDL_Keycode key = keys[rand(actions, 7)];
                const bool restarts = wasOver && (key == SDLK_RETURN || key == SDLK_SPACE || key == SDLK_R);
                ASSERT_EQ(retitles([&] { handleKey(game, key, false, window); }), restarts) << "action " << i;
            } else if (action <= 4) {
                // Every other steering key comes as an auto-repeat, which steers as a press does.
                ASSERT_FALSE(retitles([&] { handleKey(game, towardFood(game), i % 2 == 0, window); }))
                    << "action " << i;
            } else {
                nowMs += rand(actions, 150);
                const std::int64_t before = lastStepMs;
                if (retitles([&] { runStep(game, lastStepMs, nowMs, window); })) {
                    ASSERT_FALSE(wasOver) << "action " << i;
                    ASSERT_EQ(lastStepMs, nowMs) << "action " << i;
                } else {
                    ASSERT_EQ(lastStepMs, before) << "action " << i;
                }
            }
            if (game.gameOver && rand(actions, 3) == 0) {
                // R held since the end does nothing; a fresh press restarts.
                ASSERT_FALSE(retitles([&] { handleKey(game, SDLK_R, true, window); }));
                ASSERT_TRUE(game.gameOver);
                ASSERT_TRUE(retitles([&] { handleKey(game, SDLK_R, false, window); }));
                ASSERT_FALSE(game.gameOver);
                ++games;
            }
            bestScore = std::max(bestScore, game.score);
            ASSERT_EQ(std::ssize(game.snake), game.score + 3) << "action " << i;
            ASSERT_TRUE(distinctCellsInGrid(game.snake)) << "action " << i;
            ASSERT_TRUE(inGrid(game.food)) << "action " << i;
            ASSERT_EQ(std::find(game.snake.begin(), game.snake.end(), game.food), game.snake.end()) << "action " << i;
            ASSERT_TRUE(isUnit(game.dir) && isUnit(game.nextDir)) << "action " << i;
            ASSERT_FALSE(opposite(game.dir, game.nextDir)) << "action " << i;
            const std::string shown = SDL_GetWindowTitle(window);
            ASSERT_TRUE(shown == untouchedTitle || shown == titleString(game).text.data())
                << "action " << i << ": " << shown;
        }
        // The run really played: many games, and snakes that grew.
        EXPECT_GT(games, 10) << "seed " << seed;
        EXPECT_GT(bestScore, 10) << "seed " << seed;
    }
}

}  // namespace
