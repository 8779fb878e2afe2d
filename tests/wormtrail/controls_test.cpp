#include "controls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "grid_cells.h"
#include "random_source.h"

namespace {

SnakeState freshGame() {
    state = {0x243f6a8885a308d3ULL, 0x13198a2e03707344ULL};
    SnakeState game;
    resetGame(game.snake, game.dir, game.nextDir, game.food, game.score, game.gameOver);
    // Out of the way of every move the tests make.
    game.food = {2, 2};
    return game;
}

// A game that ended by running into itself, heading up at the end.
SnakeState endedGame() {
    SnakeState game = freshGame();
    game.snake = {{5, 5}, {5, 6}, {6, 6}, {6, 5}, {7, 5}, {8, 5}, {9, 5}};
    game.dir = dirUp;
    game.nextDir = dirUp;
    game.score = 4;
    game.gameOver = true;
    return game;
}

void expectSameGame(const SnakeState& a, const SnakeState& b) {
    EXPECT_EQ(a.snake, b.snake);
    EXPECT_EQ(a.dir, b.dir);
    EXPECT_EQ(a.nextDir, b.nextDir);
    EXPECT_EQ(a.food, b.food);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.gameOver, b.gameOver);
}

TEST(StepInterval, ShrinksByFourPerFoodDownToSixty) {
    const struct {
        std::int64_t score, intervalMs;
    } cases[] = {{0, 140}, {1, 136}, {10, 100}, {19, 64}, {20, 60}, {21, 60}, {50, 60}, {1197, 60}};
    for (const auto& c : cases) {
        EXPECT_EQ(stepIntervalMs(c.score), c.intervalMs) << "score " << c.score;
    }
}

TEST(Keys, ArrowsSetTheNextDirectionUnlessTheyReverseTheLastStep) {
    const struct {
        const char* what;
        std::vector<SDL_Keycode> keys;
        GridPos nextDir;
    } cases[] = {
        {"no key", {}, dirRight},
        {"Left reverses", {SDLK_LEFT}, dirRight},
        {"Up", {SDLK_UP}, dirUp},
        {"Down", {SDLK_DOWN}, dirDown},
        {"Right again", {SDLK_RIGHT}, dirRight},
        {"Up then Left: Left still reverses the last step", {SDLK_UP, SDLK_LEFT}, dirUp},
        {"Up then Down: the last key wins", {SDLK_UP, SDLK_DOWN}, dirDown},
        {"Down then Up", {SDLK_DOWN, SDLK_UP}, dirUp},
        {"Up then Right", {SDLK_UP, SDLK_RIGHT}, dirRight},
        {"other keys", {SDLK_A, SDLK_KP_ENTER, SDLK_W, SDLK_KP_8}, dirRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SnakeState game = freshGame();
        for (const SDL_Keycode key : c.keys) {
            EXPECT_FALSE(handleKey(game, key));
        }
        EXPECT_EQ(game.nextDir, c.nextDir);
        EXPECT_EQ(game.dir, dirRight);
        std::int64_t lastStepMs = 0;
        ASSERT_TRUE(stepIfDue(game, lastStepMs, 140));
        EXPECT_EQ(game.dir, c.nextDir);
        EXPECT_EQ(game.snake.front(), addPos({20, 15}, c.nextDir));
    }
}

TEST(Keys, ArrowsStillTurnWhileTheGameIsOver) {
    const struct {
        SDL_Keycode key;
        GridPos nextDir;
    } cases[] = {{SDLK_LEFT, dirLeft}, {SDLK_RIGHT, dirRight}, {SDLK_DOWN, dirUp}, {SDLK_UP, dirUp}};
    for (const auto& c : cases) {
        SnakeState game = endedGame();
        SnakeState expected = endedGame();
        expected.nextDir = c.nextDir;
        EXPECT_FALSE(handleKey(game, c.key));
        expectSameGame(game, expected);
    }
}

TEST(Keys, ReturnSpaceAndRRestartOnlyAnEndedGame) {
    const struct {
        const char* what;
        SDL_Keycode key;
        bool restarts;
    } cases[] = {
        {"Return", SDLK_RETURN, true},          {"Space", SDLK_SPACE, true},    {"R", SDLK_R, true},
        {"keypad Enter", SDLK_KP_ENTER, false}, {"Escape", SDLK_ESCAPE, false}, {"A", SDLK_A, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SnakeState running = freshGame();
        running.snake = {{9, 9}, {8, 9}, {7, 9}, {6, 9}};
        running.score = 1;
        const SnakeState runningBefore = running;
        EXPECT_FALSE(handleKey(running, c.key));
        expectSameGame(running, runningBefore);

        SnakeState ended = endedGame();
        EXPECT_EQ(handleKey(ended, c.key), c.restarts);
        if (c.restarts) {
            EXPECT_EQ(ended.snake, (std::vector<GridPos>{{20, 15}, {19, 15}, {18, 15}}));
            EXPECT_EQ(ended.dir, dirRight);
            EXPECT_EQ(ended.nextDir, dirRight);
            EXPECT_EQ(ended.score, 0);
            EXPECT_FALSE(ended.gameOver);
            TitleText title;
            EXPECT_STREQ(formatTitle(title, ended.score, ended.gameOver), "Wormtrail - Score: 0");
        } else {
            expectSameGame(ended, endedGame());
        }
    }
}

TEST(TimedStep, StepsWhenTheIntervalHasPassedAndNeverCatchesUp) {
    SnakeState game = freshGame();
    std::int64_t lastStepMs = 1000;
    const struct {
        std::int64_t nowMs;
        bool steps;
        std::int64_t lastStepAfterMs;
    } frames[] = {
        {1000, false, 1000}, {1139, false, 1000}, {1140, true, 1140},  // on time
        {1279, false, 1140}, {1500, true, 1500},                       // late: the next interval starts at 1500
        {1501, false, 1500}, {1639, false, 1500}, {1640, true, 1640},
    };
    std::int64_t steps = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(f.nowMs);
        EXPECT_EQ(stepIfDue(game, lastStepMs, f.nowMs), f.steps);
        EXPECT_EQ(lastStepMs, f.lastStepAfterMs);
        steps += f.steps ? 1 : 0;
        EXPECT_EQ(game.snake.front(), (GridPos{20 + steps, 15}));
    }
}

TEST(TimedStep, IntervalFollowsTheScoreAtTheTimeOfTheStep) {
    const struct {
        std::int64_t score, notYetMs, dueMs;
    } cases[] = {{0, 139, 140}, {1, 135, 136}, {10, 99, 100}, {19, 63, 64}, {20, 59, 60}, {50, 59, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        SnakeState game = freshGame();
        game.score = c.score;
        std::int64_t lastStepMs = 5000;
        EXPECT_FALSE(stepIfDue(game, lastStepMs, 5000 + c.notYetMs));
        EXPECT_TRUE(stepIfDue(game, lastStepMs, 5000 + c.dueMs));
    }
}

TEST(TimedStep, AnEndedGameNeverSteps) {
    SnakeState game = endedGame();
    std::int64_t lastStepMs = 1000;
    EXPECT_FALSE(stepIfDue(game, lastStepMs, 100000));
    EXPECT_EQ(lastStepMs, 1000);
    expectSameGame(game, endedGame());
}

TEST(TimedStep, CollidingStepEndsTheGameAndLeavesTheBody) {
    SnakeState game = endedGame();
    game.gameOver = false;
    handleKey(game, SDLK_RIGHT);  // from (5, 5) onto (6, 5), the fourth cell
    std::int64_t lastStepMs = 0;
    EXPECT_TRUE(stepIfDue(game, lastStepMs, 140));
    EXPECT_TRUE(game.gameOver);
    EXPECT_EQ(game.snake, endedGame().snake);
    EXPECT_EQ(game.score, 4);
    TitleText title;
    EXPECT_STREQ(formatTitle(title, game.score, game.gameOver), "Wormtrail - Score: 4 - Game Over (R to restart)");
}

// Keys come before the step in a frame, and a restart leaves the step clock
// alone: the new game's first step is due 140 ms after the old game's last.
TEST(TimedStep, RestartKeepsTheLastStepTime) {
    const struct {
        const char* what;
        std::int64_t restartAtMs;
        bool stepsInThatFrame;
    } cases[] = {
        // At score 4 the old interval (124 ms) would already have passed.
        {"restart 130 ms after the last step", 1130, false},
        {"restart long after the last step", 9000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SnakeState game = endedGame();
        std::int64_t lastStepMs = 1000;
        EXPECT_TRUE(handleKey(game, SDLK_R));
        EXPECT_EQ(stepIfDue(game, lastStepMs, c.restartAtMs), c.stepsInThatFrame);
        EXPECT_EQ(lastStepMs, c.stepsInThatFrame ? c.restartAtMs : 1000);
        if (!c.stepsInThatFrame) {
            EXPECT_TRUE(stepIfDue(game, lastStepMs, 1140));
        }
        EXPECT_EQ(game.snake.front(), (GridPos{21, 15}));
    }
}

TEST(Title, ShowsTheScoreAndTheEndOfTheGame) {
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
        TitleText title;
        title.fill('#');
        EXPECT_STREQ(formatTitle(title, c.score, c.gameOver), c.title);
    }
}

}  // namespace
