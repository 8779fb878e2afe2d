// SPDX-License-Identifier: Zlib
// Random play through the game's own entry points (the key handler for every
// key of the key map, restarts included, and the gravity timer at random
// times), checking after every action what must always hold: the falling
// piece fits the well, the board holds only kinds, the counters agree with a
// tally kept here from the rows themselves, the title shows the counters,
// and the bag deals every kind once per run of seven.
//
// TRIO_FUZZ_ACTIONS sets the number of actions, spread over a few fixed
// seeds (fuzz_actions.h).
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/random_source.h"
#include "stackdrop/controls.h"
#include "stackdrop/pieces.h"
#include "stackdrop/rules.h"
#include "tests/support/fuzz_actions.h"
#include "tests/support/stackdrop_bot.h"
#include "tests/support/title_window.h"

namespace {

using namespace stackdrop;
using shell::Xoroshiro128Plus;

// Every key of the key map and two that are not in it.
constexpr std::array<SDL_Keycode, 11> Keys = {
    SDLK_LEFT,      // shift left
    SDLK_RIGHT,     // shift right
    SDLK_DOWN,      // soft drop
    SDLK_UP,        // turn clockwise
    SDLK_X,         // turn clockwise
    SDLK_Z,         // turn counter-clockwise
    SDLK_SPACE,     // hard drop; restart once over
    SDLK_RETURN,    // restart once over
    SDLK_R,         // restart once over
    SDLK_KP_ENTER,  // not Return: nothing
    SDLK_A,         // unmapped: nothing
};

bool isRestartKey(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_R || key == SDLK_SPACE;
}

// The gravity interval written out from its definition, not taken from
// gravityIntervalMs.
std::int64_t intervalMs(std::int64_t level) {
    return std::max<std::int64_t>(700 - 60 * level, 80);
}

// Whether the piece lies within columns 0..9, above row 20 and on no locked
// cell, checked here without collides().
bool fitsWell(const Board& board, PieceKind kind, std::int64_t col, std::int64_t row, std::int64_t rot) {
    for (const GridPos c : cellsOf(kind, col, row, rot)) {
        if (c.x < 0 || c.x > 9 || c.y > 19) {
            return false;
        }
        if (c.y >= 0 && board[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] != 0) {
            return false;
        }
    }
    return true;
}

// The part of the state that the tally compares; the bag is watched through
// the kinds that it deals.
struct Snapshot {
    Board board;
    PieceKind curKind, nextKind;
    std::int64_t curCol, curRow, curRot;
    bool gameOver;
};

Snapshot snapshotOf(const PlayState& s) {
    return {s.board, s.curKind, s.nextKind, s.curCol, s.curRow, s.curRot, s.gameOver};
}

bool samePiece(const Snapshot& a, const PlayState& s) {
    return a.curKind == s.curKind && a.nextKind == s.nextKind && a.curCol == s.curCol && a.curRow == s.curRow &&
           a.curRot == s.curRot;
}

// The well after a piece locks at (col, row, rot): its cells written in, then
// every full row removed with the rows above moved down. Returns the rows
// removed.
std::int64_t lockInto(Board& board, PieceKind kind, std::int64_t col, std::int64_t row, std::int64_t rot) {
    for (const GridPos c : cellsOf(kind, col, row, rot)) {
        if (c.y >= 0 && c.y < 20 && c.x >= 0 && c.x < 10) {
            board[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] =
                static_cast<std::int64_t>(kindIndex(kind)) + 1;
        }
    }
    Board kept{};
    std::size_t to = 20;
    for (std::size_t r = 20; r-- > 0;) {
        if (std::count(board[r].begin(), board[r].end(), 0) != 0) {
            kept[--to] = board[r];
        }
    }
    board = kept;
    return static_cast<std::int64_t>(to);
}

// The counters as they must be, kept from the rows each lock removed.
struct Tally {
    std::int64_t lines = 0;
    std::int64_t score = 0;
    std::int64_t level = 0;

    void add(std::int64_t rows) {
        if (rows > 0) {
            lines += rows;
            score += (level + 1) * LineScores[static_cast<std::size_t>(rows)];
            level = lines / 10;
        }
    }
};

// The kinds dealt since the last reset: the falling piece and the preview of
// the fresh game, then each new preview. Every aligned run of seven must
// hold each kind once, so no kind may repeat within the run in progress.
struct Deals {
    std::vector<PieceKind> kinds;

    bool deal(PieceKind kind) {
        const auto runStart = kinds.end() - static_cast<std::ptrdiff_t>(kinds.size() % 7);
        const bool fresh = std::find(runStart, kinds.end(), kind) == kinds.end();
        kinds.push_back(kind);
        return fresh;
    }
};

// A player of sorts, so that random play also clears rows and reaches high
// levels: per piece it takes the shared greedy rule's turn and column
// (stackdrop_bot.h) and steers there.
struct Steering {
    std::int64_t pieceSerial = -1;
    std::int64_t rot = 0;
    std::int64_t col = 0;

    void choose(const PlayState& s) {
        const Placement best = bestPlacement(s, Stacking::clearRows);
        rot = best.rot;
        col = best.col;
    }

    SDL_Keycode key(const PlayState& s, std::int64_t serial, Xoroshiro128Plus& g) {
        if (s.gameOver) {
            // Any key: the restart keys start the next game, the others are ignored.
            return Keys[static_cast<std::size_t>(rand(g, Keys.size() - 1))];
        }
        if (serial != pieceSerial) {
            pieceSerial = serial;
            choose(s);
        }
        if (s.curRot != rot) {
            return (s.curRot + 3) % 4 == rot ? SDLK_Z : (rand(g, 1) == 0 ? SDLK_UP : SDLK_X);
        }
        if (s.curCol != col) {
            return s.curCol < col ? SDLK_RIGHT : SDLK_LEFT;
        }
        return SDLK_SPACE;
    }
};

struct Figures {
    long actions = 0;
    long locks = 0;
    long gravitySteps = 0;
    long games = 1;
    std::array<long, 5> clears{};  // locks by rows removed
    std::int64_t bestLevel = 0;
};

class StackdropFuzz : public WithTitleWindow {};

// Whether the falling piece is where a new one enters: row -1, no turn, its
// box centred.
::testing::AssertionResult atEntryPlace(const PlayState& s) {
    if (s.curRow == -1 && s.curRot == 0 && s.curCol == (10 - BoxSize[kindIndex(s.curKind)]) / 2) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "piece at column " << s.curCol << ", row " << s.curRow << ", turn "
                                         << s.curRot;
}

// One seeded run of `total` actions, adding what it did to `figures`. Fails
// at the first action after which something does not hold.
void fuzz(SDL_Window* window, std::uint64_t seed, long total, Figures& figures) {
    shell::state = {seed, seed * 0x9e3779b97f4a7c15u + 1};
    Xoroshiro128Plus g{seed ^ 0x5deece66du, 0x2545f4914f6cdd1du};
    PlayState s;
    resetGame(s);
    updateTitle(window, s);
    Tally tally;
    Deals deals;
    ASSERT_TRUE(deals.deal(s.curKind));
    ASSERT_TRUE(deals.deal(s.nextKind));
    Steering steering;
    std::int64_t serial = 0;  // counts pieces, for the steering
    std::int64_t nowMs = 0;
    std::int64_t lastStepMs = 0;
    // How many of the 12 key actions in 16 steer, per game: from nearly all
    // (long games, high levels) to a third (games that end soon).
    constexpr std::array<std::int64_t, 4> Skills = {12, 11, 9, 4};
    std::int64_t skill = Skills[0];

    for (long i = 0; i < total; ++i) {
        const Snapshot before = snapshotOf(s);
        const std::int64_t lastBefore = lastStepMs;
        bool restarts = false;
        bool locks = false;
        bool falls = false;
        SDL_Keycode key = SDLK_UNKNOWN;

        const std::int64_t pick = rand(g, 15);
        if (pick < 4) {
            // Time passes, by up to more than the slowest interval; the timed
            // update runs only while playing, as the loop's does.
            nowMs += rand(g, 800);
            if (!s.gameOver) {
                const bool due = nowMs - lastStepMs >= intervalMs(s.level);
                locks = due && !fitsWell(s.board, s.curKind, s.curCol, s.curRow + 1, s.curRot);
                falls = due && !locks;
                runGravity(s, lastStepMs, nowMs, window);
                ASSERT_EQ(lastStepMs, due ? nowMs : lastBefore) << "action " << i;
                figures.gravitySteps += due ? 1 : 0;
            }
        } else {
            key = pick < 4 + skill ? steering.key(s, serial, g)
                                   : Keys[static_cast<std::size_t>(rand(g, Keys.size() - 1))];
            // Every fourth key comes as an auto-repeat: the same as a press,
            // except that it does not restart an ended game.
            const bool isRepeat = i % 4 == 0;
            restarts = s.gameOver && !isRepeat && isRestartKey(key);
            locks = !s.gameOver && key == SDLK_SPACE;
            handleKey(s, key, isRepeat, window);
        }

        // What must have happened, from the state before the action.
        if (restarts) {
            ASSERT_EQ(s.board, Board{}) << "action " << i;
            ASSERT_FALSE(s.gameOver) << "action " << i;
            ASSERT_TRUE(atEntryPlace(s)) << "action " << i;
            tally = {};
            deals = {};
            ASSERT_TRUE(deals.deal(s.curKind));
            ASSERT_TRUE(deals.deal(s.nextKind)) << "action " << i << ": the fresh bag repeats a kind";
            ++figures.games;
            ++serial;
            skill = Skills[static_cast<std::size_t>(rand(g, Skills.size() - 1))];
        } else if (locks) {
            // Locked where a straight fall ends: in place for gravity, at the
            // landing row for a hard drop.
            std::int64_t row = before.curRow;
            while (key == SDLK_SPACE && fitsWell(before.board, before.curKind, before.curCol, row + 1, before.curRot)) {
                ++row;
            }
            Board expected = before.board;
            const std::int64_t rows = lockInto(expected, before.curKind, before.curCol, row, before.curRot);
            ASSERT_EQ(s.board, expected) << "action " << i << ": the well after a lock";
            tally.add(rows);
            ++figures.clears[static_cast<std::size_t>(rows)];
            ++figures.locks;
            ++serial;
            // The preview becomes the falling piece at its entry place.
            ASSERT_EQ(s.curKind, before.nextKind) << "action " << i;
            ASSERT_TRUE(atEntryPlace(s)) << "action " << i;
            ASSERT_EQ(s.gameOver, !fitsWell(s.board, s.curKind, s.curCol, s.curRow, s.curRot)) << "action " << i;
            ASSERT_TRUE(deals.deal(s.nextKind)) << "action " << i << ": a kind twice in one run of seven";
        } else {
            // Anything else leaves the well, the kinds and game over alone.
            ASSERT_EQ(s.board, before.board) << "action " << i;
            ASSERT_EQ(s.curKind, before.curKind) << "action " << i;
            ASSERT_EQ(s.nextKind, before.nextKind) << "action " << i;
            ASSERT_EQ(s.gameOver, before.gameOver) << "action " << i;
            if (before.gameOver || falls) {
                // Over, nothing moves; a gravity step that fits is one row down.
                ASSERT_EQ(s.curCol, before.curCol) << "action " << i;
                ASSERT_EQ(s.curRot, before.curRot) << "action " << i;
                ASSERT_EQ(s.curRow, before.curRow + (falls ? 1 : 0)) << "action " << i;
            } else if (key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_DOWN) {
                const std::int64_t dx = key == SDLK_LEFT ? -1 : key == SDLK_RIGHT ? 1 : 0;
                const std::int64_t dy = key == SDLK_DOWN ? 1 : 0;
                const bool fits =
                    fitsWell(before.board, before.curKind, before.curCol + dx, before.curRow + dy, before.curRot);
                ASSERT_EQ(s.curCol, before.curCol + (fits ? dx : 0)) << "action " << i;
                ASSERT_EQ(s.curRow, before.curRow + (fits ? dy : 0)) << "action " << i;
                ASSERT_EQ(s.curRot, before.curRot) << "action " << i;
            } else if (key == SDLK_UP || key == SDLK_X || key == SDLK_Z) {
                // A turn goes one state the key's way, or nowhere.
                const std::int64_t turned = (before.curRot + (key == SDLK_Z ? 3 : 1)) % 4;
                ASSERT_TRUE(samePiece(before, s) || s.curRot == turned) << "action " << i;
            } else if (key != SDLK_UNKNOWN) {
                ASSERT_TRUE(samePiece(before, s)) << "action " << i << ": a key that does nothing";
            }
        }

        // What holds after every action.
        for (const auto& row : s.board) {
            for (const std::int64_t cell : row) {
                ASSERT_TRUE(cell >= 0 && cell <= 7) << "action " << i << ": board value " << cell;
            }
        }
        if (!s.gameOver) {
            ASSERT_TRUE(fitsWell(s.board, s.curKind, s.curCol, s.curRow, s.curRot))
                << "action " << i << ": the falling piece leaves the well or overlaps the stack";
        }
        ASSERT_TRUE(s.curRot >= 0 && s.curRot <= 3) << "action " << i;
        ASSERT_EQ(s.lines, tally.lines) << "action " << i;
        ASSERT_EQ(s.score, tally.score) << "action " << i;
        ASSERT_EQ(s.level, tally.level) << "action " << i;
        ASSERT_EQ(s.level, s.lines / 10) << "action " << i;
        // Score, lines, level and game over change only where the title is
        // refreshed, so it always shows them.
        ASSERT_STREQ(SDL_GetWindowTitle(window), titleString(s).text.data()) << "action " << i;
        figures.bestLevel = std::max(figures.bestLevel, s.level);
    }
    figures.actions += total;
}

TEST_F(StackdropFuzz, InvariantsHoldAfterEveryRandomAction) {
    const long total = fuzzActionsToRun();
    constexpr std::uint64_t seeds[] = {0x51ac4d20, 0xfeedfacecafe, 0x1234, 0xdeadbeef0};
    Figures figures;
    for (const std::uint64_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        fuzz(window, seed, total / std::ssize(seeds), figures);
        if (HasFatalFailure()) {
            return;
        }
    }
    std::printf(
        "fuzz: %ld actions, %ld games, %ld locks (clearing 1/2/3/4 rows: %ld/%ld/%ld/%ld), %ld gravity steps, "
        "best level %lld\n",
        figures.actions, figures.games, figures.locks, figures.clears[1], figures.clears[2], figures.clears[3],
        figures.clears[4], figures.gravitySteps, static_cast<long long>(figures.bestLevel));
    // The run reached what it is meant to check: many games, and clears of
    // every size, which a run of 100,000 actions or more is sure to see.
    if (total >= 100'000) {
        EXPECT_GE(figures.games, total / 10'000);
        for (std::size_t rows = 1; rows <= 4; ++rows) {
            EXPECT_GT(figures.clears[rows], 0) << rows << " rows at once";
        }
    }
}

}  // namespace
