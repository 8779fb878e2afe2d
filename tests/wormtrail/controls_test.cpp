// SPDX-License-Identifier: Zlib
// The key map, the timed step and the title refreshes, driven directly
// against a window of SDL's dummy video driver.
#include "wormtrail/controls.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/app_shell.h"
#include "shell/random_source.h"
#include "tests/support/title_window.h"
#include "tests/wormtrail/grid_cells.h"
#include "wormtrail/rules.h"

namespace {

using namespace wormtrail;

// Checks how keys, time and the window title act on a game, by calling the key handler and the
// step directly with hand-picked times. A key changes the game state, a due step then moves the
// snake and sets the title, and the tests look at the state, the time of the last step and the
// title after each. The window is shared by a whole suite, so a title left by one case would be
// seen by the next: the untouched title is put back wherever a test needs to tell "not set" from
// "set to the same text".
constexpr const char* untouchedTitle = "untouched";

// Every test starts with a title that no game sets.
class WithUntouchedTitle : public WithTitleWindow {
protected:
    void SetUp() override { SDL_SetWindowTitle(window, untouchedTitle); }

    static std::string title() { return SDL_GetWindowTitle(window); }
};

class Keys : public WithUntouchedTitle {};
class TimedStep : public WithUntouchedTitle {};

// The generator is shared by the whole process, so it is set before the reset: whatever the reset
// draws is then the same in each test. The snake starts as (20, 15), (19, 15), (18, 15), heading
// right.
SnakeState freshGame() {
    shell::state = {0x243f6a8885a308d3ULL, 0x13198a2e03707344ULL};
    SnakeState game;
    resetGame(game.snake, game.dir, game.nextDir, game.food, game.score, game.gameOver);
    // Out of the way of every move the tests make.
    game.food = {2, 2};
    return game;
}

// A game that ended by running into itself, heading up at the end.
SnakeState endedGame() {
    SnakeState game = freshGame();
    // Seven cells fit a score of 4: three to start with and one for each food. The head is (5, 5)
    // and its neck (5, 6), so up is the last step's direction and down the reverse.
    game.snake = {{5, 5}, {5, 6}, {6, 6}, {6, 5}, {7, 5}, {8, 5}, {9, 5}};
    game.dir = dirUp;
    game.nextDir = dirUp;
    game.score = 4;
    game.gameOver = true;
    return game;
}

// Compares by EXPECT, field by field, so that one failure does not hide differences in the later
// fields.
void expectSameGame(const SnakeState& a, const SnakeState& b) {
    EXPECT_EQ(a.snake, b.snake);
    EXPECT_EQ(a.dir, b.dir);
    EXPECT_EQ(a.nextDir, b.nextDir);
    EXPECT_EQ(a.food, b.food);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.gameOver, b.gameOver);
}

// The step interval by score, for the rule and for the timed step alike.
const struct {
    std::int64_t score, intervalMs;
} stepIntervals[] = {{0, 140}, {1, 136}, {10, 100}, {19, 64}, {20, 60}, {21, 60}, {50, 60}, {1197, 60}};

// The interval is 140 - 4 * score, but at least 60: score 19 gives 64, score 20 gives exactly 60,
// and 21 would give 56 without the floor.
TEST(StepInterval, ShrinksByFourPerFoodDownToSixty) {
    for (const auto& c : stepIntervals) {
        EXPECT_EQ(stepIntervalMs(c.score), c.intervalMs) << "score " << c.score;
    }
}

// A key is judged against dir, the direction of the last step, and not against the nextDir that an
// earlier key has set. After Up then Left, dir is still right, so Left is refused; taking it would
// send the head from (20, 15) back onto the neck at (19, 15).
TEST_F(Keys, ArrowsSetTheNextDirectionUnlessTheyReverseTheLastStep) {
    const struct {
        const char* what;
        std::vector<SDL_Keycode> keys;
        GridPos nextDir;
        GridPos head;  // after the step, from (20, 15)
    } cases[] = {
        {"no key", {}, dirRight, {21, 15}},
        {"Left reverses", {SDLK_LEFT}, dirRight, {21, 15}},
        {"Up", {SDLK_UP}, dirUp, {20, 14}},
        {"Down", {SDLK_DOWN}, dirDown, {20, 16}},
        {"Right again", {SDLK_RIGHT}, dirRight, {21, 15}},
        {"Up then Left: Left still reverses the last step", {SDLK_UP, SDLK_LEFT}, dirUp, {20, 14}},
        {"Up then Down: the last key wins", {SDLK_UP, SDLK_DOWN}, dirDown, {20, 16}},
        {"Down then Up", {SDLK_DOWN, SDLK_UP}, dirUp, {20, 14}},
        {"Up then Right", {SDLK_UP, SDLK_RIGHT}, dirRight, {21, 15}},
        {"other keys", {SDLK_A, SDLK_KP_ENTER, SDLK_W, SDLK_KP_8}, dirRight, {21, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SnakeState game = freshGame();
        // The step at the end of the previous case has set a score title.
        SDL_SetWindowTitle(window, untouchedTitle);
        for (const SDL_Keycode key : c.keys) {
            handleKey(game, key, false, window);
        }
        EXPECT_EQ(title(), untouchedTitle);
        EXPECT_EQ(game.nextDir, c.nextDir);
        EXPECT_EQ(game.dir, dirRight);
        std::int64_t lastStepMs = 0;
        // At score 0 the step is due exactly 140 ms after the last one, so this single call makes
        // one step and copies nextDir into dir.
        runStep(game, lastStepMs, 140, window);
        // Without a step the direction and head checked below would say nothing about the keys,
        // hence ASSERT.
        ASSERT_EQ(lastStepMs, 140) << "no step";
        EXPECT_EQ(game.dir, c.nextDir);
        EXPECT_EQ(game.snake.front(), c.head);
    }
}

TEST_F(Keys, RepeatedArrowsSteerAsPressesDo) {
    SnakeState game = freshGame();
    handleKey(game, SDLK_UP, true, window);
    EXPECT_EQ(game.nextDir, dirUp);
    handleKey(game, SDLK_LEFT, true, window);
    EXPECT_EQ(game.nextDir, dirUp);  // still against the last step
    handleKey(game, SDLK_DOWN, true, window);
    EXPECT_EQ(game.nextDir, dirDown);
    EXPECT_EQ(title(), untouchedTitle);
}

// The last step went up, so Down is refused and nextDir stays up. The whole state is compared,
// which also shows that an arrow neither restarts the game nor clears gameOver.
TEST_F(Keys, ArrowsStillTurnWhileTheGameIsOver) {
    const struct {
        SDL_Keycode key;
        GridPos nextDir;
    } cases[] = {{SDLK_LEFT, dirLeft}, {SDLK_RIGHT, dirRight}, {SDLK_DOWN, dirUp}, {SDLK_UP, dirUp}};
    for (const auto& c : cases) {
        for (const bool isRepeat : {false, true}) {
            SCOPED_TRACE(isRepeat ? "repeat" : "press");
            SnakeState game = endedGame();
            SnakeState expected = endedGame();
            expected.nextDir = c.nextDir;
            handleKey(game, c.key, isRepeat, window);
            expectSameGame(game, expected);
            EXPECT_EQ(title(), untouchedTitle);
        }
    }
}

// A repeat is a key held down since before the game ended: only a fresh
// press starts a new game, so the final score stays up while a key is held.
TEST_F(Keys, AFreshPressOfReturnSpaceOrRRestartsOnlyAnEndedGame) {
    const struct {
        const char* what;
        SDL_Keycode key;
        bool isRepeat;
        bool restarts;
    } cases[] = {
        {"Return", SDLK_RETURN, false, true},
        {"Space", SDLK_SPACE, false, true},
        {"R", SDLK_R, false, true},
        {"repeated Return", SDLK_RETURN, true, false},
        {"repeated Space", SDLK_SPACE, true, false},
        {"repeated R", SDLK_R, true, false},
        {"keypad Enter", SDLK_KP_ENTER, false, false},
        {"Escape", SDLK_ESCAPE, false, false},
        {"A", SDLK_A, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SnakeState running = freshGame();
        // Four cells away from the start and a score of 1 make an unwanted restart visible, which
        // a fresh game would hide.
        running.snake = {{9, 9}, {8, 9}, {7, 9}, {6, 9}};
        running.score = 1;
        const SnakeState runningBefore = running;
        SDL_SetWindowTitle(window, untouchedTitle);
        handleKey(running, c.key, c.isRepeat, window);
        expectSameGame(running, runningBefore);
        EXPECT_EQ(title(), untouchedTitle);

        SnakeState ended = endedGame();
        handleKey(ended, c.key, c.isRepeat, window);
        if (c.restarts) {
            EXPECT_EQ(ended.snake, (std::vector<GridPos>{{20, 15}, {19, 15}, {18, 15}}));
            EXPECT_EQ(ended.dir, dirRight);
            EXPECT_EQ(ended.nextDir, dirRight);
            EXPECT_EQ(ended.score, 0);
            EXPECT_FALSE(ended.gameOver);
            // The restart sets the title itself, with no step needed to replace the game-over
            // text.
            EXPECT_EQ(title(), "Wormtrail - Score: 0");
        } else {
            expectSameGame(ended, endedGame());
            EXPECT_EQ(title(), untouchedTitle);
        }
    }
}

// The times straddle the limit: 1139 is 139 ms after the last step and too early, 1140 is on time.
// At 1500, 360 ms have passed, enough for two intervals, yet one step is made and the next is due
// at 1640, not at 1560.
TEST_F(TimedStep, StepsWhenTheIntervalHasPassedAndNeverCatchesUp) {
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
        // A step sets the title even when the score is unchanged, so the title tells for each
        // frame whether a step was made.
        SDL_SetWindowTitle(window, untouchedTitle);
        runStep(game, lastStepMs, f.nowMs, window);
        EXPECT_EQ(title(), f.steps ? "Wormtrail - Score: 0" : untouchedTitle);
        EXPECT_EQ(lastStepMs, f.lastStepAfterMs);
        steps += f.steps ? 1 : 0;
        EXPECT_EQ(game.snake.front(), (GridPos{20 + steps, 15}));
    }
}

// Each score is tried on both sides of its limit: at score 10, 5099 must leave the time alone and
// 5100 must step.
TEST_F(TimedStep, IntervalFollowsTheScoreAtTheTimeOfTheStep) {
    for (const auto& c : stepIntervals) {
        SCOPED_TRACE(c.score);
        SnakeState game = freshGame();
        game.score = c.score;
        std::int64_t lastStepMs = 5000;
        runStep(game, lastStepMs, 5000 + c.intervalMs - 1, window);
        EXPECT_EQ(lastStepMs, 5000);
        runStep(game, lastStepMs, 5000 + c.intervalMs, window);
        EXPECT_EQ(lastStepMs, 5000 + c.intervalMs);
    }
}

TEST_F(TimedStep, AnEndedGameNeverSteps) {
    SnakeState game = endedGame();
    std::int64_t lastStepMs = 1000;
    // 99 seconds is far beyond the 124 ms interval of score 4, so only gameOver can hold the step
    // back.
    runStep(game, lastStepMs, 100000, window);
    EXPECT_EQ(lastStepMs, 1000);
    expectSameGame(game, endedGame());
    EXPECT_EQ(title(), untouchedTitle);
}

TEST_F(TimedStep, CollidingStepEndsTheGameAndLeavesTheBody) {
    SnakeState game = endedGame();
    // Reopened so that the step is allowed to run; the body is already curled so that a right turn
    // hits it.
    game.gameOver = false;
    handleKey(game, SDLK_RIGHT, false, window);  // from (5, 5) onto (6, 5), the fourth cell
    std::int64_t lastStepMs = 0;
    runStep(game, lastStepMs, 140, window);
    // A colliding step still uses up its interval, though the head does not move.
    EXPECT_EQ(lastStepMs, 140);
    EXPECT_TRUE(game.gameOver);
    EXPECT_EQ(game.snake, endedGame().snake);
    EXPECT_EQ(game.score, 4);
    EXPECT_EQ(title(), "Wormtrail - Score: 4 - Game Over (R to restart)");
}

// Keys come before the step in a frame, and a restart leaves the step clock
// alone: the new game's first step is due 140 ms after the old game's last.
TEST_F(TimedStep, RestartKeepsTheLastStepTime) {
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
        // The key handler is not given lastStepMs, so a restart cannot move it. It does set the
        // score to 0, which lengthens the interval from 124 to 140 ms before runStep looks at it:
        // 130 ms is then too early.
        handleKey(game, SDLK_R, false, window);
        EXPECT_FALSE(game.gameOver);
        runStep(game, lastStepMs, c.restartAtMs, window);
        EXPECT_EQ(lastStepMs, c.stepsInThatFrame ? c.restartAtMs : 1000);
        if (!c.stepsInThatFrame) {
            runStep(game, lastStepMs, 1140, window);
            EXPECT_EQ(lastStepMs, 1140);
        }
        // Both cases end one step after the restart, the late one with a single step despite the
        // 8000 ms gap.
        EXPECT_EQ(game.snake.front(), (GridPos{21, 15}));
    }
}

// The loop's update reads the clock itself: a step long overdue comes at once
// and starts the next interval at the clock's time; an ended game stays put.
TEST_F(TimedStep, TheTimedUpdateStepsByTheClock) {
    SnakeState game = freshGame();
    std::int64_t lastStepMs = shell::nowMs() - 10'000;
    // The update takes the time by itself, so the exact value is unknown; readings before and
    // after the call bound it.
    const std::int64_t before = shell::nowMs();
    updateStep(game, lastStepMs, window);
    EXPECT_GE(lastStepMs, before);
    EXPECT_LE(lastStepMs, shell::nowMs());
    EXPECT_EQ(game.snake.front(), (GridPos{21, 15}));
    EXPECT_EQ(title(), "Wormtrail - Score: 0");

    SnakeState ended = endedGame();
    SDL_SetWindowTitle(window, untouchedTitle);
    // Just as overdue as the running game above, so that the ended state alone explains why
    // nothing moves.
    std::int64_t endedLastStepMs = shell::nowMs() - 10'000;
    const std::int64_t endedBefore = endedLastStepMs;
    updateStep(ended, endedLastStepMs, window);
    EXPECT_EQ(endedLastStepMs, endedBefore);
    expectSameGame(ended, endedGame());
    EXPECT_EQ(title(), untouchedTitle);
}

}  // namespace
