// SPDX-License-Identifier: Zlib
// The key map, the gravity timer and the title refreshes, driven directly
// against a window of SDL's dummy video driver.
#include "stackdrop/controls.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/random_source.h"
#include "stackdrop/rules.h"
#include "tests/support/title_window.h"

namespace {

using namespace stackdrop;
using enum PieceKind;

// Stands in the window as a marker before an action. If it is still there afterwards, the code
// under test did not set the title.
constexpr const char* untouchedTitle = "untouched";
constexpr const char* freshTitle = "Stackdrop - Score: 0 - Lines: 0 - Level: 0";

class Controls : public WithTitleWindow {
protected:
    // The piece generator is global and the title belongs to the window, so both are put into a
    // known state here and no test depends on what ran before it.
    void SetUp() override {
        shell::state = {0x9e3779b97f4a7c15ULL, 0x243f6a8885a308d3ULL};
        SDL_SetWindowTitle(window, untouchedTitle);
    }

    static std::string title() { return SDL_GetWindowTitle(window); }
};

// A T in the open, mid-well, above a partly filled floor row.
PlayState playing() {
    // resetGame draws pieces from shell::state, so the preview and the bag depend on the
    // generator. The falling piece and the counters are then set by hand to make the cases
    // predictable.
    PlayState s;
    resetGame(s);
    s.curKind = T;
    s.curCol = 4;
    s.curRow = 5;
    s.curRot = 0;
    // Counters other than zero let a test tell a kept score from a reset one.
    s.score = 140;
    s.lines = 3;
    // The gap at column 9 keeps the floor row from being full, so a piece that lands on it clears
    // nothing and the score stays put.
    s.board[19].fill(2);
    s.board[19][9] = 0;
    return s;
}

// The end of a game: a stack up to the top, the new piece overlapping it.
PlayState over() {
    PlayState s = playing();
    for (std::size_t row = 0; row < 20; ++row) {
        // Values run from 1 to 7, as for locked kinds, and each row keeps one gap so that none is
        // complete. Row 13, for example, is filled with 13 % 7 + 1 = 7 and is open at column 3.
        s.board[row].fill(static_cast<std::int64_t>(row % 7) + 1);
        s.board[row][row % 10] = 0;
    }
    // At column 3, row -1 the lower three cells of the T lie on row 0 at columns 3 to 5. That row
    // is open only at column 0, so the piece overlaps the stack.
    s.curCol = 3;
    s.curRow = -1;
    s.gameOver = true;
    return s;
}

struct KeyCase {
    const char* what;
    SDL_Keycode key;
    // Applied to a copy of the start state, which must then equal the whole state after the key. A
    // field the function leaves alone is thereby checked to be unchanged.
    std::function<void(PlayState&)> expect;  // the change the key makes; empty: none
    bool retitles;
    bool isRepeat = false;  // an auto-repeated key-down
};

// Runs each key on a fresh copy of `start`; the generator is rewound between
// the expected and the actual run so that both draw the same pieces.
void checkKeys(SDL_Window* window, PlayState (*start)(), const std::vector<KeyCase>& cases) {
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Saved before start(), which itself draws pieces through resetGame. Without the rewind
        // below, the actual run would get a different preview and bag from the expected one.
        const shell::Xoroshiro128Plus generator = shell::state;
        PlayState expected = start();
        if (c.expect) {
            c.expect(expected);
        }
        shell::state = generator;
        PlayState actual = start();
        // Clears away the title that the previous case may have set, which would otherwise hide a
        // missing or an unwanted refresh.
        SDL_SetWindowTitle(window, untouchedTitle);
        handleKey(actual, c.key, c.isRepeat, window);
        EXPECT_EQ(actual, expected);
        EXPECT_EQ(std::string(SDL_GetWindowTitle(window)),
                  c.retitles ? std::string(titleString(actual).text.data()) : untouchedTitle);
    }
}

TEST_F(Controls, KeysWhilePlaying) {
    checkKeys(window, playing,
              {
                  {"Left", SDLK_LEFT, [](PlayState& s) { s.curCol = 3; }, false},
                  {"Right", SDLK_RIGHT, [](PlayState& s) { s.curCol = 5; }, false},
                  {"Down soft-drops one row", SDLK_DOWN, [](PlayState& s) { s.curRow = 6; }, false},
                  {"Up turns clockwise", SDLK_UP, [](PlayState& s) { s.curRot = 1; }, false},
                  {"X turns clockwise", SDLK_X, [](PlayState& s) { s.curRot = 1; }, false},
                  {"Z turns counter-clockwise", SDLK_Z, [](PlayState& s) { s.curRot = 3; }, false},
                  {"Space hard-drops onto the floor row and locks", SDLK_SPACE,
                   [](PlayState& s) {
                       // The T falls from row 5 to row 17: its stem is then at row 17, column 5,
                       // and its bar on row 18, columns 4 to 6, right above the filled row 19.
                       // Cells hold 3 for a T. The score is not changed here, so the drop itself
                       // must earn nothing.
                       s.board[17][5] = s.board[18][4] = s.board[18][5] = s.board[18][6] = 3;
                       spawnNew(s);
                   },
                   true},
                  {"a repeated Space hard-drops as a press does", SDLK_SPACE,
                   [](PlayState& s) {
                       s.board[17][5] = s.board[18][4] = s.board[18][5] = s.board[18][6] = 3;
                       spawnNew(s);
                   },
                   true, true},
                  {"a repeated Left moves as a press does", SDLK_LEFT, [](PlayState& s) { s.curCol = 3; }, false, true},
                  {"a repeated Z turns as a press does", SDLK_Z, [](PlayState& s) { s.curRot = 3; }, false, true},
                  {"Return does nothing while playing", SDLK_RETURN, {}, false},
                  {"R does nothing while playing", SDLK_R, {}, false},
                  {"keypad Enter is not Return", SDLK_KP_ENTER, {}, false},
                  {"an unmapped letter", SDLK_A, {}, false},
                  {"Shift alone", SDLK_LSHIFT, {}, false},
              });
}

TEST_F(Controls, KeysAfterGameOver) {
    // The restart cases expect a plain resetGame and no more. If Space also dropped the first
    // piece, locked cells and a further draw would make the states differ.
    checkKeys(window, over,
              {
                  {"Return restarts", SDLK_RETURN, [](PlayState& s) { resetGame(s); }, true},
                  {"R restarts", SDLK_R, [](PlayState& s) { resetGame(s); }, true},
                  {"Space restarts without dropping", SDLK_SPACE, [](PlayState& s) { resetGame(s); }, true},
                  {"a repeated Return does not restart", SDLK_RETURN, {}, false, true},
                  {"a repeated R does not restart", SDLK_R, {}, false, true},
                  {"a repeated Space does not restart", SDLK_SPACE, {}, false, true},
                  {"Left", SDLK_LEFT, {}, false},
                  {"Right", SDLK_RIGHT, {}, false},
                  {"Down", SDLK_DOWN, {}, false},
                  {"Up", SDLK_UP, {}, false},
                  {"X", SDLK_X, {}, false},
                  {"Z", SDLK_Z, {}, false},
                  {"keypad Enter", SDLK_KP_ENTER, {}, false},
              });
}

TEST_F(Controls, RestartTitleAndBlockedSoftDrop) {
    PlayState s = over();
    handleKey(s, SDLK_R, false, window);
    // Compared with a literal, whereas checkKeys relies on titleString for the expected text.
    EXPECT_EQ(title(), freshTitle);
    EXPECT_FALSE(s.gameOver);
    EXPECT_EQ(s.curRow, -1);

    PlayState resting = playing();
    resting.curRow = 16;  // one row above resting on row 19
    const PlayState before = resting;
    handleKey(resting, SDLK_DOWN, false, window);
    EXPECT_EQ(resting.curRow, 17);
    handleKey(resting, SDLK_DOWN, true, window);
    EXPECT_EQ(resting.curRow, 17);  // blocked: no move and no lock
    EXPECT_EQ(resting.board, before.board);
    // Still the title from the restart above, since neither soft drop refreshes it.
    EXPECT_EQ(title(), freshTitle);
}

// Space held from the first piece: its repeats hard-drop piece after piece
// until the well is full, and then leave the final score up until a fresh
// press starts a new game.
TEST_F(Controls, HeldSpaceEndsTheGameAndKeepsTheFinalTitleUntilAFreshPress) {
    PlayState s;
    resetGame(s);
    handleKey(s, SDLK_SPACE, false, window);
    int repeats = 0;
    // The limit ends the loop if the game never does, and the assertion after it then reports
    // that.
    for (; !s.gameOver && repeats < 200; ++repeats) {
        handleKey(s, SDLK_SPACE, true, window);
    }
    ASSERT_TRUE(s.gameOver) << "200 hard drops did not fill the well";
    EXPECT_GT(repeats, 5);
    const PlayState end = s;
    const std::string finalTitle = title();
    EXPECT_EQ(finalTitle, titleString(end).text.data());
    EXPECT_NE(finalTitle.find("Game Over"), std::string::npos) << finalTitle;
    // Space is still held after the end, so these repeats must change neither the state nor the
    // title.
    for (int i = 0; i < 50; ++i) {
        handleKey(s, SDLK_SPACE, true, window);
    }
    EXPECT_EQ(s, end);
    EXPECT_EQ(title(), finalTitle);

    handleKey(s, SDLK_SPACE, false, window);
    EXPECT_FALSE(s.gameOver);
    // An empty board also shows that the press that restarts does not drop the new game's first
    // piece.
    EXPECT_EQ(s.board, Board{});
    EXPECT_EQ(title(), freshTitle);
}

// The gravity interval by level, for the rule and for the timed fall alike.
const struct {
    // The interval is 700 - 60 * level, but at least 80. Level 10 gives 100, while level 11 would
    // give 40 and is held at 80.
    std::int64_t level, intervalMs;
} gravityIntervals[] = {{0, 700}, {1, 640}, {2, 580},  {3, 520}, {4, 460}, {5, 400}, {6, 340}, {7, 280},
                        {8, 220}, {9, 160}, {10, 100}, {11, 80}, {12, 80}, {13, 80}, {30, 80}, {1000, 80}};

TEST_F(Controls, GravityIntervalByLevel) {
    for (const auto& c : gravityIntervals) {
        EXPECT_EQ(gravityIntervalMs(c.level), c.intervalMs) << "level " << c.level;
    }
}

TEST_F(Controls, GravityStepsOnceWhenTheIntervalHasPassed) {
    const struct {
        const char* what;
        std::int64_t lateMs;  // past the interval; -1: 1 ms early
        bool steps;
    } moments[] = {
        {"1 ms early", -1, false},
        {"exactly the interval", 0, true},
        {"five intervals late: still one step", 5 * 700, true},
    };
    for (const auto& c : gravityIntervals) {
        for (const auto& m : moments) {
            SCOPED_TRACE("level " + std::to_string(c.level) + ", " + m.what);
            PlayState s = playing();
            s.level = c.level;
            // Not zero, so that a wait wrongly measured from 0 would show: at level 0 the early
            // moment is 1699, which is 699 ms after the start but far more than 700 after 0.
            const std::int64_t startMs = 1000;
            std::int64_t lastStepMs = startMs;
            const std::int64_t nowMs = startMs + c.intervalMs + m.lateMs;
            SDL_SetWindowTitle(window, untouchedTitle);
            runGravity(s, lastStepMs, nowMs, window);
            EXPECT_EQ(s.curRow, m.steps ? 6 : 5);
            // The timer moves to the present, not on by one interval, so lost time is not made up.
            // At level 0 the late case runs at 1000 + 700 + 3500 = 5200, and the next step is due
            // at 5900.
            EXPECT_EQ(lastStepMs, m.steps ? nowMs : startMs);
            EXPECT_EQ(title(), m.steps ? titleString(s).text.data() : untouchedTitle);
        }
    }
}

TEST_F(Controls, AGravityStepOnARestingPieceLocksItAndRetitles) {
    PlayState s = playing();
    s.curRow = 16;
    s.curCol = 6;  // one row above resting on row 19
    std::int64_t lastStepMs = 0;
    runGravity(s, lastStepMs, 700, window);
    EXPECT_EQ(s.curRow, 17);
    // Exactly 700 ms after the first step, so due again. The piece cannot move down now, and this
    // step locks it instead.
    runGravity(s, lastStepMs, 1400, window);
    EXPECT_EQ(s.board[18][7], 3);
    EXPECT_EQ(s.curRow, -1);
    // Score and lines stay as they were, because row 18 holds only the three cells of the T and
    // row 19 still has its gap.
    EXPECT_EQ(title(), "Stackdrop - Score: 140 - Lines: 3 - Level: 0");
}

TEST_F(Controls, TheTimedUpdateDoesNothingWhileOver) {
    PlayState s = over();
    const PlayState before = s;
    // updateGravity is given no current time, so the last step is put far enough back to be
    // overdue whatever the clock reads.
    std::int64_t lastStepMs = -1'000'000;  // long overdue, were the game running
    updateGravity(s, lastStepMs, window);
    EXPECT_EQ(s, before);
    EXPECT_EQ(lastStepMs, -1'000'000);
    EXPECT_EQ(title(), untouchedTitle);
}

TEST_F(Controls, ARestartLeavesTheTimerSoTheNewPieceFallsAtOnceWhenOverdue) {
    PlayState s = over();
    std::int64_t lastStepMs = 1000;
    handleKey(s, SDLK_RETURN, false, window);
    // handleKey is not given lastStepMs, so a restart cannot reset it. At 1700 the 700 ms of level
    // 0 have passed since 1000, and the new piece goes from row -1 to row 0.
    runGravity(s, lastStepMs, 1700, window);
    EXPECT_EQ(s.curRow, 0);
    EXPECT_EQ(lastStepMs, 1700);
}

}  // namespace
