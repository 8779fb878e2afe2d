// SPDX-License-Identifier: Zlib
// The real stackdrop program, headless under SDL's dummy driver with the
// probe preloaded: scripted keys, a fake clock, the titles it sets, what its
// traced frames show and its exit. Runs that need known pieces give the
// program a fixed seed and replay the same game here with the rules library,
// so that every title and every square of the well can be predicted exactly.
// What every program does alike is checked in tests/program_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "shell/random_source.h"
#include "shell/rgb.h"
#include "stackdrop/rules.h"
#include "tests/stackdrop/reference.h"
#include "tests/support/probe_log.h"
#include "tests/support/run_program.h"
#include "tests/support/seed_hex.h"
#include "tests/support/stackdrop_bot.h"

namespace {

using namespace stackdrop;

constexpr const char* freshTitle = "Stackdrop - Score: 0 - Lines: 0 - Level: 0";
constexpr const char* seedHex = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

// What the program receives from the probe for PROBE_RANDOM=seed:<seedHex>.
bool readTestSeed(shell::SeedBytes& bytes) {
    return seedBytesFromHex(seedHex, bytes);
}

// The game as the seeded program starts it.
PlayState startSeededModel() {
    EXPECT_TRUE(shell::seedFrom(shell::state, readTestSeed));
    PlayState model;
    resetGame(model);
    return model;
}

// The clock stands at 1000 ms, not 0, from start-up on: gravity's first step
// is due 700 ms after the clock read at start-up, and a start at 0 would show.
std::vector<std::pair<std::string, std::string>> seededEnv(const std::string& trace = "") {
    std::vector<std::pair<std::string, std::string>> env = {{"PROBE_RANDOM", std::string("seed:") + seedHex},
                                                            {"PROBE_CLOCK", "1000"}};
    if (!trace.empty()) {
        env.emplace_back("PROBE_TRACE", trace);
    }
    return env;
}

// A colour per well cell, row by row; empty where nothing is shown.
using WellCells = std::array<std::array<std::string, 10>, 20>;

// `shown` with a line for each coloured cell, sorted.
std::vector<std::string> withCells(const WellCells& cells, std::vector<std::string> shown) {
    for (std::size_t r = 0; r < 20; ++r) {
        for (std::size_t c = 0; c < 10; ++c) {
            if (!cells[r][c].empty()) {
                shown.push_back("cell " + std::to_string(c) + "," + std::to_string(r) + " " + cells[r][c]);
            }
        }
    }
    std::sort(shown.begin(), shown.end());
    return shown;
}

// What a traced frame shows of the game, read back from its fills: the
// colour of each well cell's 28 px square (the last drawn over it), each
// 22 px ghost square and each 13 px preview square, one line each, sorted.
std::vector<std::string> shownOf(const LoggedFrame& frame) {
    WellCells cells;
    std::vector<std::string> shown;
    for (const TracedFill& f : fillsOf(frame)) {
        if (f.w == 28 && f.h == 28) {
            const std::int64_t c = (f.x - 251) / 30;
            const std::int64_t r = (f.y - 1) / 30;
            if (f.x == 251 + 30 * c && f.y == 30 * r + 1 && c >= 0 && c < 10 && r >= 0 && r < 20) {
                cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = f.color;
            } else {
                shown.push_back("stray " + std::to_string(f.x) + "," + std::to_string(f.y) + " " + f.color);
            }
        } else if (f.w == 22 && f.h == 22) {
            shown.push_back("ghost " + std::to_string((f.x - 254) / 30) + "," + std::to_string((f.y - 4) / 30) + " " +
                            f.color + ((f.x - 254) % 30 == 0 && (f.y - 4) % 30 == 0 ? "" : " off the grid"));
        } else if (f.w == 13 && f.h == 13) {
            shown.push_back("next " + std::to_string(f.x) + "," + std::to_string(f.y) + " " + f.color);
        }
    }
    return withCells(cells, std::move(shown));
}

std::string colorOf(shell::Rgb c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " 255";
}

// What a frame of `s` shows, in the form of shownOf: the locked cells, and
// while playing the piece over them and its ghost; the next piece's preview.
std::vector<std::string> shownOf(const PlayState& s) {
    WellCells cells;
    std::vector<std::string> shown;
    for (std::size_t r = 0; r < 20; ++r) {
        for (std::size_t c = 0; c < 10; ++c) {
            if (s.board[r][c] != 0) {
                cells[r][c] = colorOf(ShapeColors[static_cast<std::size_t>(s.board[r][c] - 1)]);
            }
        }
    }
    if (!s.gameOver) {
        for (const GridPos cell : cellsOf(s.curKind, s.curCol, ghostRow(s), s.curRot)) {
            if (cell.y >= 0) {
                shown.push_back("ghost " + std::to_string(cell.x) + "," + std::to_string(cell.y) + " " +
                                colorOf(GhostColors[kindIndex(s.curKind)]));
            }
        }
        for (const GridPos cell : cellsOf(s.curKind, s.curCol, s.curRow, s.curRot)) {
            if (cell.y >= 0) {
                cells[static_cast<std::size_t>(cell.y)][static_cast<std::size_t>(cell.x)] =
                    colorOf(shapeColor(s.curKind));
            }
        }
    }
    for (const auto& [x, y] : PreviewSquares[kindIndex(s.nextKind)].squares) {
        shown.push_back("next " + std::to_string(x) + "," + std::to_string(y) + " " + colorOf(shapeColor(s.nextKind)));
    }
    return withCells(cells, std::move(shown));
}

// A scripted session: keys per frame, written alongside the replay.
struct Script {
    std::string text;
    int frame = 1;

    void key(const char* name) { text += std::to_string(frame) + ":key:" + name + ";"; }
    void ticks(std::int64_t ms) { text += std::to_string(frame) + ":ticks:" + std::to_string(ms) + ";"; }
    void quit() { text += std::to_string(frame) + ":quit"; }
};

// Places the falling piece where the shared greedy rule (stackdrop_bot.h)
// puts it, with the same rule calls as the keys it scripts: Up for each
// clockwise turn (one Z for three), Left or Right to the column, then Space.
void placeBest(PlayState& s, Script& keys) {
    const Placement p = bestPlacement(s, Stacking::clearRows);
    if (p.turns == 3) {
        keys.key("z");
        tryRotate(s, -1);
    }
    for (std::int64_t i = 0; i < p.turns && p.turns != 3; ++i) {
        keys.key("up");
        tryRotate(s, 1);
    }
    for (int i = 0; i < 10 && s.curCol != p.col; ++i) {
        const std::int64_t dx = s.curCol < p.col ? 1 : -1;
        keys.key(dx < 0 ? "left" : "right");
        tryMove(s, dx, 0);
    }
    EXPECT_EQ(s.curCol, p.col);
    EXPECT_EQ(s.curRot, p.rot);
    keys.key("space");
    hardDrop(s);
}

TEST(StackdropProgram, KeysMoveTurnAndHardDropThePieceExactlyAsTheRulesDo) {
    PlayState model = startSeededModel();
    std::vector<PlayState> expected = {model, model};  // frames 0 and 1: untouched
    Script keys;
    const auto frame = [&](std::initializer_list<const char*> names, auto&& rule) {
        ++keys.frame;
        for (const char* name : names) {
            keys.key(name);
        }
        rule(model);
        expected.push_back(model);
    };
    frame({"right"}, [](PlayState& s) { tryMove(s, 1, 0); });
    frame({"up"}, [](PlayState& s) { tryRotate(s, 1); });
    frame({"x"}, [](PlayState& s) { tryRotate(s, 1); });
    frame({"z", "z"}, [](PlayState& s) {
        tryRotate(s, -1);
        tryRotate(s, -1);
    });
    frame({"left", "left", "left"}, [](PlayState& s) {
        for (int i = 0; i < 3; ++i) {
            tryMove(s, -1, 0);
        }
    });
    frame({"down", "down:repeat"}, [](PlayState& s) {
        tryMove(s, 0, 1);
        tryMove(s, 0, 1);
    });
    frame({"return", "r", "kp_enter", "a"}, [](PlayState&) {});
    frame({"space"}, [](PlayState& s) { hardDrop(s); });
    frame({}, [](PlayState&) {});
    ++keys.frame;
    keys.quit();

    const ProgramRun run = runScripted(TRIO_STACKDROP_BIN, keys.text, seededEnv("1-" + std::to_string(keys.frame)));
    expectCleanEnd(run, keys.frame + 1);
    const std::vector<LoggedFrame> frames = framesOf(run);
    for (std::size_t k = 1; k < expected.size(); ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        EXPECT_EQ(shownOf(frames[k]), shownOf(expected[k]));
        EXPECT_EQ(frames[k].clockReads, 1);
    }
    EXPECT_NE(expected[2].curCol, expected[1].curCol);
    EXPECT_NE(expected[3].curRot, expected[2].curRot);
    EXPECT_NE(expected[9].board, expected[8].board);
    // Only start-up and the hard drop retitle.
    EXPECT_EQ(frames[0].titles, std::vector<std::string>{freshTitle});
    EXPECT_EQ(frames[9].titles, std::vector<std::string>{freshTitle});
    EXPECT_EQ(titlesOf(run).size(), 2u);
}

TEST(StackdropProgram, TitlesFollowAWholeSessionOfScoringGameOversAndRestarts) {
    PlayState model = startSeededModel();
    std::vector<std::string> titles = {titleString(model).text.data()};
    Script keys;
    int pieces = 0;
    while (model.level < 1 && pieces < 150) {
        keys.key("return");  // both do nothing while playing
        keys.key("r");
        placeBest(model, keys);
        titles.push_back(titleString(model).text.data());
        ++keys.frame;
        ++pieces;
    }
    ASSERT_GE(model.level, 1) << "the replayed player should reach level 1";
    ASSERT_GT(model.score, 0);
    const PlayState beforeGameOvers = model;

    for (const char* restart : {"return", "r", "space"}) {
        while (!model.gameOver) {
            keys.key("space");
            hardDrop(model);
            titles.push_back(titleString(model).text.data());
            ++keys.frame;
        }
        for (const char* ignored : {"left", "right", "up", "x", "z", "down"}) {
            keys.key(ignored);
        }
        ++keys.frame;
        keys.key(restart);
        resetGame(model);
        titles.push_back(titleString(model).text.data());
        ++keys.frame;
    }
    keys.quit();

    const ProgramRun run = runScripted(TRIO_STACKDROP_BIN, keys.text, seededEnv(std::to_string(keys.frame)));
    expectCleanEnd(run, keys.frame + 1);
    EXPECT_EQ(titlesOf(run), titles);
    EXPECT_EQ(shownOf(framesOf(run)[static_cast<std::size_t>(keys.frame)]), shownOf(model));

    // The session did what it claims: scores, a game over of each kind.
    EXPECT_NE(std::find(titles.begin(), titles.end(), titleString(beforeGameOvers).text.data()), titles.end());
    EXPECT_EQ(std::count_if(titles.begin(), titles.end(),
                            [](const std::string& t) { return t.ends_with(" - Game Over (R to restart)"); }),
              3);
}

TEST(StackdropProgram, GravityStepsWhenTheIntervalHasPassedAndNeverCatchesUp) {
    const struct {
        const char* what;
        std::vector<std::pair<int, std::int64_t>> clock;  // (frame, ms) set before that frame's update
        int dropFrame;                                    // 0: no hard drop
        std::vector<int> stepFrames;
    } cases[] = {
        {"exactly 700 ms, then a late frame steps once",
         {{2, 1699}, {3, 1700}, {4, 2399}, {5, 2400}, {6, 10000}, {7, 10699}, {8, 10700}},
         0,
         {3, 5, 6, 8}},
        {"a hard drop does not reset the timer", {{2, 1600}, {3, 1699}, {4, 1700}}, 2, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayState model = startSeededModel();
        std::vector<PlayState> expected = {model, model};
        Script keys;
        for (keys.frame = 2; keys.frame <= 9; ++keys.frame) {
            for (const auto& [frame, ms] : c.clock) {
                if (frame == keys.frame) {
                    keys.ticks(ms);
                }
            }
            if (keys.frame == c.dropFrame) {
                keys.key("space");
                hardDrop(model);
            }
            if (std::find(c.stepFrames.begin(), c.stepFrames.end(), keys.frame) != c.stepFrames.end()) {
                stepDown(model);
            }
            expected.push_back(model);
        }
        keys.quit();
        const ProgramRun run = runScripted(TRIO_STACKDROP_BIN, keys.text, seededEnv("1-10"));
        expectCleanEnd(run, 11);
        const std::vector<LoggedFrame> frames = framesOf(run);
        for (int k = 2; k <= 9; ++k) {
            SCOPED_TRACE("frame " + std::to_string(k));
            const bool steps = std::find(c.stepFrames.begin(), c.stepFrames.end(), k) != c.stepFrames.end();
            EXPECT_EQ(frames[static_cast<std::size_t>(k)].titles.size(),
                      (steps ? 1u : 0u) + (k == c.dropFrame ? 1u : 0u));
            EXPECT_EQ(shownOf(frames[static_cast<std::size_t>(k)]), shownOf(expected[static_cast<std::size_t>(k)]));
        }
    }
}

TEST(StackdropProgram, GameOverFreezesGravityAndARestartDoesNotResetTheTimer) {
    PlayState model = startSeededModel();
    Script keys;
    while (!model.gameOver) {
        keys.key("space");
        hardDrop(model);
        ++keys.frame;
    }
    const int overFrame = keys.frame - 1;
    const PlayState over = model;
    keys.ticks(6000);  // long overdue, but nothing falls while the game is over
    ++keys.frame;
    ++keys.frame;
    keys.key("return");  // restarts, and the overdue step comes in the same frame
    resetGame(model);
    stepDown(model);
    const int restartFrame = keys.frame;
    ++keys.frame;
    keys.quit();

    const ProgramRun run = runScripted(TRIO_STACKDROP_BIN, keys.text,
                                       seededEnv(std::to_string(overFrame) + "-" + std::to_string(restartFrame)));
    expectCleanEnd(run, keys.frame + 1);
    const std::vector<LoggedFrame> frames = framesOf(run);
    for (int k = overFrame; k < restartFrame; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        EXPECT_EQ(frames[static_cast<std::size_t>(k)].clockReads, 0);
        EXPECT_EQ(shownOf(frames[static_cast<std::size_t>(k)]), shownOf(over));
    }
    const LoggedFrame& restarted = frames[static_cast<std::size_t>(restartFrame)];
    EXPECT_EQ(restarted.titles, (std::vector<std::string>{freshTitle, freshTitle}));
    EXPECT_EQ(restarted.clockReads, 1);
    EXPECT_EQ(model.curRow, 0);
    EXPECT_EQ(shownOf(restarted), shownOf(model));
}

TEST(StackdropProgram, AKeyAfterEscapeInTheSameFrameStillActsBeforeTheEnd) {
    PlayState model = startSeededModel();
    const PlayState untouched = model;
    tryMove(model, -1, 0);
    ASSERT_NE(model.curCol, untouched.curCol);
    const ProgramRun run = runScripted(TRIO_STACKDROP_BIN, "2:key:escape;2:key:left", seededEnv("1-2"));
    expectCleanEnd(run, 3);
    const std::vector<LoggedFrame> frames = framesOf(run);
    EXPECT_EQ(shownOf(frames[1]), shownOf(untouched));
    EXPECT_EQ(shownOf(frames[2]), shownOf(model));
}

TEST(StackdropProgram, PlayedToItsEndEachRestartKeyStartsANewGame) {
    for (const std::string restart : {"return", "r", "space"}) {
        SCOPED_TRACE(restart);
        // Hard drops at the entry place never fill a row, so games end within
        // the 60 drops; Return and R act only once the game is over, and Space
        // drops while playing and restarts once over.
        std::string keys;
        for (int frame = 1; frame <= 60; ++frame) {
            keys += std::to_string(frame) + ":key:space;";
            if (restart != "space") {
                keys += std::to_string(frame) + ":key:" + restart + ";";
            }
        }
        keys += "61:quit";
        const ProgramRun run = runScripted(TRIO_STACKDROP_BIN, keys, {{"PROBE_CLOCK", "0"}});
        expectCleanEnd(run, 62);
        const std::vector<std::string> titles = titlesOf(run);
        int restarts = 0;
        for (std::size_t i = 0; i < titles.size(); ++i) {
            if (titles[i] != "Stackdrop - Score: 0 - Game Over (R to restart)") {
                EXPECT_EQ(titles[i], freshTitle);
            } else if (i + 1 < titles.size()) {
                EXPECT_EQ(titles[i + 1], freshTitle);
                ++restarts;
            }
        }
        EXPECT_GE(restarts, 1);
    }
}

// 100,000 shifts delivered in one frame move the piece all the way to the
// wall and change neither score nor state: the start-up title stays.
TEST(StackdropProgram, AFloodOfShiftsInOneFrameTakesThePieceToTheWall) {
    for (const char* key : {"left", "right"}) {
        SCOPED_TRACE(key);
        const ProgramRun run =
            runScripted(TRIO_STACKDROP_BIN, std::string("2*100000:key:") + key + ";4:quit", seededEnv("2"));
        expectCleanEnd(run, 5);
        EXPECT_EQ(titlesOf(run), std::vector<std::string>{freshTitle});
        // The ghost's squares (22 px, every cell in the well, unlike the
        // falling piece's, whose top row may still be above it) touch the wall.
        const std::vector<LoggedFrame> frames = framesOf(run);
        ASSERT_GT(frames.size(), 2u);
        std::int64_t left = 800;
        std::int64_t right = 0;
        for (const TracedFill& f : fillsOf(frames[2])) {
            if (f.w == 22) {
                left = std::min(left, f.x);
                right = std::max(right, f.x + f.w);
            }
        }
        if (std::string(key) == "left") {
            EXPECT_EQ(left, 254);
        } else {
            EXPECT_EQ(right, 546);
        }
    }
}

}  // namespace
