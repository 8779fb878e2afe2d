// SPDX-License-Identifier: Zlib
// The real stackdrop program, headless under SDL's dummy driver with the
// probe preloaded: scripted keys, a fake clock, the titles it sets, the draw
// calls of traced frames and its exit. Runs that need known pieces give the
// program a fixed seed and replay the same game here with the rules library,
// so that every title and every draw call can be predicted exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "shell/random_source.h"
#include "shell/rgb.h"
#include "stackdrop/rules.h"
#include "tests/stackdrop/reference.h"
#include "tests/stackdrop/stacking.h"
#include "tests/support/probe_log.h"
#include "tests/support/run_program.h"
#include "tests/support/seed_hex.h"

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

std::vector<std::pair<std::string, std::string>> seededEnv(const std::string& trace = "") {
    std::vector<std::pair<std::string, std::string>> env = {{"PROBE_RANDOM", std::string("seed:") + seedHex},
                                                            {"PROBE_CLOCK", "0"}};
    if (!trace.empty()) {
        env.emplace_back("PROBE_TRACE", trace);
    }
    return env;
}

std::string colorCall(int r, int g, int b) {
    return "color " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + " 255";
}

std::string colorCall(shell::Rgb c) {
    return colorCall(c.r, c.g, c.b);
}

std::string fillCall(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    return "fill " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h);
}

// The call stream of one frame of `s`: clear; 200 floor squares, each after
// its own colour; one colour and four border bars; locked cells; ghost and
// piece while playing; the preview.
std::vector<std::string> expectedDraws(const PlayState& s) {
    std::vector<std::string> calls = {colorCall(16, 16, 16), "clear"};
    for (std::int64_t r = 0; r < 20; ++r) {
        for (std::int64_t c = 0; c < 10; ++c) {
            const int shade = (r + c) % 2 == 0 ? 22 : 30;
            calls.push_back(colorCall(shade, shade, shade));
            calls.push_back(fillCall(250 + 30 * c, 30 * r, 30, 30));
        }
    }
    calls.push_back(colorCall(90, 90, 90));
    calls.push_back(fillCall(248, -2, 304, 2));
    calls.push_back(fillCall(248, 600, 304, 2));
    calls.push_back(fillCall(248, -2, 2, 604));
    calls.push_back(fillCall(550, -2, 2, 604));
    for (std::int64_t r = 0; r < 20; ++r) {
        for (std::int64_t c = 0; c < 10; ++c) {
            const std::int64_t cell = s.board[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (cell != 0) {
                calls.push_back(colorCall(ShapeColors[static_cast<std::size_t>(cell - 1)]));
                calls.push_back(fillCall(251 + 30 * c, 30 * r + 1, 28, 28));
            }
        }
    }
    if (!s.gameOver) {
        for (const GridPos cell : cellsOf(s.curKind, s.curCol, ghostRow(s), s.curRot)) {
            if (cell.y >= 0) {
                calls.push_back(colorCall(GhostColors[kindIndex(s.curKind)]));
                calls.push_back(fillCall(254 + 30 * cell.x, 30 * cell.y + 4, 22, 22));
            }
        }
        for (const GridPos cell : cellsOf(s.curKind, s.curCol, s.curRow, s.curRot)) {
            if (cell.y >= 0) {
                calls.push_back(colorCall(shapeColor(s.curKind)));
                calls.push_back(fillCall(251 + 30 * cell.x, 30 * cell.y + 1, 28, 28));
            }
        }
    }
    for (const auto& [x, y] : PreviewSquares[kindIndex(s.nextKind)].squares) {
        calls.push_back(colorCall(shapeColor(s.nextKind)));
        calls.push_back(fillCall(x, y, 13, 13));
    }
    return calls;
}

// A scripted session: keys per frame, written alongside the replay.
struct Script {
    std::string text;
    int frame = 1;

    void key(const char* name) { text += std::to_string(frame) + ":key:" + name + ";"; }
    void ticks(std::int64_t ms) { text += std::to_string(frame) + ":ticks:" + std::to_string(ms) + ";"; }
    void quit() { text += std::to_string(frame) + ":quit"; }
};

// A placement for the replayed player: quarter turns clockwise, then columns.
struct Placement {
    int turns = 0;
    int shift = 0;
};

// Plays a placement with the same rule calls as the keys Up, Left or Right
// and Space.
void play(PlayState& s, Placement p) {
    for (int i = 0; i < p.turns; ++i) {
        tryRotate(s, 1);
    }
    for (int i = 0; i < std::abs(p.shift); ++i) {
        tryMove(s, p.shift < 0 ? -1 : 1, 0);
    }
    hardDrop(s);
}

void script(Script& out, Placement p) {
    for (int i = 0; i < p.turns; ++i) {
        out.key("up");
    }
    for (int i = 0; i < std::abs(p.shift); ++i) {
        out.key(p.shift < 0 ? "left" : "right");
    }
    out.key("space");
}

// A placement that ends the game is the worst of all.
double judge(const PlayState& before, const PlayState& after) {
    if (after.gameOver) {
        return -std::numeric_limits<double>::infinity();
    }
    return stackValue(after.board, after.lines - before.lines);
}

Placement choose(const PlayState& s) {
    Placement best;
    double bestValue = -std::numeric_limits<double>::infinity();
    const shell::Xoroshiro128Plus generator = shell::state;
    for (int turns = 0; turns < 4; ++turns) {
        for (int shift = -5; shift <= 5; ++shift) {
            PlayState trial = s;
            play(trial, {turns, shift});
            shell::state = generator;
            const double value = judge(s, trial);
            if (value > bestValue) {
                bestValue = value;
                best = {turns, shift};
            }
        }
    }
    return best;
}

TEST(StackdropProgram, StartsWithTheWindowThenSeedsOnceThenShowsAFreshGame) {
    const ProgramRun run = runScripted(TRIO_STACKDROP_BIN, "3:quit");
    expectCleanEnd(run, 4);
    ASSERT_GE(run.log.size(), 7u);
    expectShellStartUp(run, "Stackdrop");
    EXPECT_EQ(run.log[5], "random 16 window=1 renderer=1");
    EXPECT_EQ(run.log[6], std::string("title ") + freshTitle);
    EXPECT_EQ(countLines(run, "random "), 1);
    EXPECT_EQ(countLines(run, "title "), 1);
}

TEST(StackdropProgram, ARandomSourceThatNeverWorksEndsTheProgramBeforeTheGame) {
    const struct {
        const char* mode;
        int status;
    } cases[] = {{"fail", 1}, {"zero", 1}, {"fail7", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const ProgramRun run = runScripted(TRIO_STACKDROP_BIN, "2:quit", {{"PROBE_RANDOM", c.mode}});
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.exitStatus, c.status);
        EXPECT_EQ(countLines(run, "random 16 window=1 renderer=1"), 8);
        EXPECT_EQ(run.out, "");
        if (c.status == 1) {
            ASSERT_FALSE(run.err.empty());
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);  // exactly one line
            EXPECT_EQ(countLines(run, "title "), 0);
            EXPECT_EQ(countLines(run, "present "), 0);
            EXPECT_EQ(countLines(run, "destroy-"), 0);  // the process exit closes the window
            EXPECT_EQ(countLines(run, "quit"), 0);
        } else {
            expectCleanEnd(run, 3);
        }
    }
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
        EXPECT_EQ(frames[k].draws, expectedDraws(expected[k]));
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
        const Placement p = choose(model);
        keys.key("return");  // both do nothing while playing
        keys.key("r");
        script(keys, p);
        play(model, p);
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
    EXPECT_EQ(framesOf(run)[static_cast<std::size_t>(keys.frame)].draws, expectedDraws(model));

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
         {{2, 699}, {3, 700}, {4, 1399}, {5, 1400}, {6, 9000}, {7, 9699}, {8, 9700}},
         0,
         {3, 5, 6, 8}},
        {"a hard drop does not reset the timer", {{2, 600}, {3, 699}, {4, 700}}, 2, {4}},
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
            EXPECT_EQ(frames[static_cast<std::size_t>(k)].draws, expectedDraws(expected[static_cast<std::size_t>(k)]));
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
    keys.ticks(5000);  // long overdue, but nothing falls while the game is over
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
        EXPECT_EQ(frames[static_cast<std::size_t>(k)].draws, expectedDraws(over));
    }
    const LoggedFrame& restarted = frames[static_cast<std::size_t>(restartFrame)];
    EXPECT_EQ(restarted.titles, (std::vector<std::string>{freshTitle, freshTitle}));
    EXPECT_EQ(restarted.clockReads, 1);
    EXPECT_EQ(model.curRow, 0);
    EXPECT_EQ(restarted.draws, expectedDraws(model));
}

TEST(StackdropProgram, AKeyAfterEscapeInTheSameFrameStillActsBeforeTheEnd) {
    PlayState model = startSeededModel();
    const PlayState untouched = model;
    tryMove(model, -1, 0);
    ASSERT_NE(model.curCol, untouched.curCol);
    const ProgramRun run = runScripted(TRIO_STACKDROP_BIN, "2:key:escape;2:key:left", seededEnv("1-2"));
    expectCleanEnd(run, 3);
    const std::vector<LoggedFrame> frames = framesOf(run);
    EXPECT_EQ(frames[1].draws, expectedDraws(untouched));
    EXPECT_EQ(frames[2].draws, expectedDraws(model));
}

TEST(StackdropProgram, EachQuitRuleEndsTheProgramAfterItsFrame) {
    const struct {
        const char* script;
        long presents;
    } cases[] = {
        {"0:key:escape", 1},
        {"3:key:escape:shift", 4},
        {"3:key:escape:repeat", 4},
        {"2:close", 3},
        {"2:quit", 3},
        {"2:keyup:escape;2:mouse;2:text;4:quit;4:close;4:key:escape", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        expectCleanEnd(runScripted(TRIO_STACKDROP_BIN, c.script), c.presents);
    }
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

// Heap allocations per frame, from the probe build that counts them, checked
// from frame `firstFrame` on; frame 0 carries start-up.
void expectNoAllocationsFrom(const ProgramRun& run, std::size_t firstFrame, long atLeastFrames) {
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitStatus, 0);
    const std::vector<LoggedFrame> frames = framesOf(run);
    long checked = 0;
    // The last entry is the teardown, after the last present.
    for (std::size_t k = 0; k + 1 < frames.size(); ++k) {
        ASSERT_GE(frames[k].allocs, 0) << "frame " << k << " has no count";
        if (k >= firstFrame) {
            EXPECT_EQ(frames[k].allocs, 0) << "frame " << k;
            ++checked;
        }
    }
    EXPECT_GE(checked, atLeastFrames);
}

TEST(StackdropProgram, SteadyPlayAllocatesNothing) {
    if (std::string(TRIO_PROBE_ALLOCS_LIB).empty()) {
        GTEST_SKIP() << "the allocation-counting probe is not built in this configuration";
    }
    ProgramOptions idle;
    idle.program = TRIO_STACKDROP_BIN;
    idle.countAllocs = true;
    idle.env = {{"PROBE_CLOCK", "0"}, {"PROBE_MAX_FRAMES", "1100"}};
    expectNoAllocationsFrom(runProgram(idle), 1, 1000);

    // Moves, turns and soft drops every frame; none of them retitles. SDL
    // grows its pool of render commands the first time a frame has more draw
    // calls than any before, which happens in the first frames, until the
    // piece and its ghost are both wholly inside the well.
    ProgramOptions busy = idle;
    busy.env = seededEnv();
    busy.env.emplace_back("PROBE_MAX_FRAMES", "1100");
    std::string keys;
    const char* cycle[] = {"left", "up", "right", "x", "z", "down", "right", "right", "left", "left"};
    for (int frame = 1; frame <= 1100; ++frame) {
        keys += std::to_string(frame) + ":key:" + cycle[frame % 10] + ";";
    }
    busy.env.emplace_back("PROBE_SCRIPT", keys);
    const ProgramRun run = runProgram(busy);
    expectNoAllocationsFrom(run, 19, 1000);
    EXPECT_EQ(countLines(run, "title "), 1);
}

}  // namespace
