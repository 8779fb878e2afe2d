// SPDX-License-Identifier: Zlib
// The real wormtrail binary, run headless with the probe library: keys,
// timing, titles, what its traced frames show and its heap in play. What
// every program does alike is checked in tests/program_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/probe_log.h"
#include "tests/support/run_program.h"
#include "tests/wormtrail/grid_cells.h"
#include "tests/wormtrail/traced_cells.h"
#include "wormtrail/rules.h"

namespace {

using namespace wormtrail;

const std::string scorePrefix = "Wormtrail - Score: ";
const std::string gameOverSuffix = " - Game Over (R to restart)";

// Tests whose outcome depends on not eating run on a fixed seed whose first
// food lies off their path; frame 0, which they trace, shows where it lies.
constexpr const char* foodOffSeedHex = "00112233445566778899aabbccddeeff";

ProgramRun runWithFoodOff(const std::vector<GridPos>& path, const std::string& script,
                          std::vector<std::pair<std::string, std::string>> env) {
    env.emplace_back("PROBE_RANDOM", std::string("seed:") + foodOffSeedHex);
    ProgramRun run = runScripted(TRIO_WORMTRAIL_BIN, script, env);
    const std::vector<LoggedFrame> frames = framesOf(run);
    if (!frames.empty()) {
        const std::vector<GridPos> food = tracedCells(frames.front(), "220 60 60", 2);
        EXPECT_EQ(food.size(), 1u) << "frame 0 shows one food";
        EXPECT_TRUE(food.size() == 1 && std::find(path.begin(), path.end(), food[0]) == path.end())
            << "the seed puts the food on the snake's path: choose another";
    }
    return run;
}

TEST(WormtrailProgram, FrameIsTheGridThenFoodBodyAndHeadWithoutAClear) {
    const ProgramRun run =
        runScripted(TRIO_WORMTRAIL_BIN, "3:key:escape", {{"PROBE_CLOCK", "1000"}, {"PROBE_TRACE", "2"}});
    expectCleanEnd(run, 4);
    const std::vector<LoggedFrame> frames = framesOf(run);
    ASSERT_GT(frames.size(), 2u);
    const std::vector<std::string>& frame = frames[2].lines;
    // The clock is read once per frame, for the step.
    EXPECT_EQ(frame[0], "ticks 1000");
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "clear"), 0);
    // A background square under every cell, each once, before anything else.
    const std::vector<TracedFill> fills = fillsOf(frames[2]);
    ASSERT_EQ(fills.size(), 1200u + 1u + 3u);
    std::vector<int> covered(1200, 0);
    for (std::size_t i = 0; i < 1200; ++i) {
        const TracedFill& f = fills[i];
        ASSERT_TRUE(f.w == 20 && f.h == 20 && f.x % 20 == 0 && f.y % 20 == 0 && inGrid({f.x / 20, f.y / 20}))
            << "fill " << i << " at " << f.x << "," << f.y;
        ++covered[static_cast<std::size_t>(f.y / 20 * 40 + f.x / 20)];
    }
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), 1200);
    const std::size_t food = 1 + 2 * 1200;
    EXPECT_EQ(frame[food], "color 220 60 60 255");
    const std::vector<GridPos> foodCells = tracedCells(frames[2], "220 60 60", 2);
    ASSERT_EQ(foodCells.size(), 1u);
    EXPECT_TRUE(inGrid(foodCells[0]));
    const std::vector<GridPos> startBody = {{20, 15}, {19, 15}, {18, 15}};
    EXPECT_EQ(std::count(startBody.begin(), startBody.end(), foodCells[0]), 0);
    const std::vector<std::string> snake(frame.begin() + static_cast<long>(food) + 2, frame.end());
    EXPECT_EQ(snake, (std::vector<std::string>{"color 40 160 40 255", "fill 381 301 18 18", "color 40 160 40 255",
                                               "fill 361 301 18 18", "color 90 220 90 255", "fill 401 301 18 18"}));
}

TEST(WormtrailProgram, ArrowsSteerWithoutReversingAndRestartKeysWaitForGameOver) {
    // One step per frame (140 ms each), from frame 1 on.
    const struct {
        const char* keys;
        GridPos head;
    } frames[] = {
        {"", {20, 15}},          {"left", {21, 15}},  // a reversal, ignored
        {"up", {21, 14}},        {"return;space;r;kp_enter", {21, 13}},
        {"left", {20, 13}},      {"up;right", {20, 12}},  // Right reverses the last step, Left
        {"left;down", {19, 12}}, {"", {18, 12}},
        {"escape;up", {18, 11}},  // handled in the frame that ends the program
    };
    std::string script;
    // Where the head has been: the start body's tail end, then frame by frame.
    std::vector<GridPos> trail = {{18, 15}, {19, 15}};
    for (std::size_t k = 0; k < std::size(frames); ++k) {
        std::istringstream keys(frames[k].keys);
        for (std::string key; std::getline(keys, key, ';');) {
            script += std::to_string(k) + ":key:" + key + ";";
        }
        trail.push_back(frames[k].head);
    }
    const ProgramRun run = runWithFoodOff(
        trail, script, {{"PROBE_CLOCK", "1000"}, {"PROBE_TICKS_PER_FRAME", "140"}, {"PROBE_TRACE", "0-8"}});
    expectCleanEnd(run, 9);
    const std::vector<LoggedFrame> log = framesOf(run);
    ASSERT_GT(log.size(), std::size(frames));
    for (std::size_t k = 0; k < std::size(frames); ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        EXPECT_EQ(tracedSnake(log[k]), (std::vector<GridPos>{trail[k + 2], trail[k + 1], trail[k]}));
        EXPECT_EQ(log[k].titles, k == 0 ? std::vector<std::string>{} : std::vector<std::string>{scorePrefix + "0"});
    }
}

TEST(WormtrailProgram, TitleIsTheCaptionUntilTheFirstStepAndLateFramesDoNotCatchUp) {
    // 10 ms per frame: the first step is due in frame 14 (1140 ms). The clock
    // then jumps to 1800 ms in frame 20, which steps once and starts the next
    // interval there, so the next steps come in frames 34 and 48.
    const ProgramRun run =
        runWithFoodOff({{21, 15}, {22, 15}, {23, 15}, {24, 15}}, "20:ticks:1800;50:key:escape",
                       {{"PROBE_CLOCK", "1000"}, {"PROBE_TICKS_PER_FRAME", "10"}, {"PROBE_TRACE", "0"}});
    expectCleanEnd(run, 51);
    const std::vector<LoggedFrame> frames = framesOf(run);
    std::vector<std::size_t> stepFrames;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        for (const std::string& title : frames[k].titles) {
            EXPECT_EQ(title, scorePrefix + "0") << "frame " << k;
            stepFrames.push_back(k);
        }
    }
    EXPECT_EQ(stepFrames, (std::vector<std::size_t>{14, 20, 34, 48}));
}

// Keys that lead the snake along a cycle through every cell of the grid:
// right along odd rows, left along even ones, one row down at each end.
// Following it the snake never runs into itself, and its head passes every
// cell once in 1,200 steps, so whatever food is lying anywhere gets eaten.
struct GridTour {
    std::vector<std::pair<std::size_t, std::string>> events;  // frame, probe verb
    std::vector<GridPos> heads;                               // heads[k]: the head after the step in frame k
    GridPos dir = dirRight;

    GridTour() : heads{{20, 15}} {}

    void at(std::size_t frame, const std::string& verb) { events.emplace_back(frame, verb); }

    // Plans the step of the next frame, pressing `key` first when it turns.
    void stepTo(GridPos next, const char* key) {
        if (next != dir) {
            at(heads.size(), std::string("key:") + key);
        }
        dir = next;
        const GridPos moved = addPos(heads.back(), dir);
        heads.push_back({(moved.x + gridColumns) % gridColumns, (moved.y + gridRows) % gridRows});
    }

    void followCycle() {
        const GridPos head = heads.back();
        if (dir == dirDown) {
            head.y % 2 == 1 ? stepTo(dirRight, "right") : stepTo(dirLeft, "left");
        } else if ((dir == dirRight && head.x == gridColumns - 1) || (dir == dirLeft && head.x == 0)) {
            stepTo(dirDown, "down");
        } else {
            stepTo(dir, "");
        }
    }

    // The probe takes its script in frame order.
    std::string script() const {
        auto ordered = events;
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string text;
        for (const auto& [frame, verb] : ordered) {
            text += std::to_string(frame) + ":" + verb + ";";
        }
        return text;
    }
};

TEST(WormtrailProgram, TitleFollowsTheScoreUntilACollisionAndRestartStartsANewGame) {
    GridTour tour;
    // Two rounds of the cycle eat at least two foods, so the snake is at least
    // five cells long and an up, back, down turn runs into its own body. In
    // columns 15 to 24 the row above was passed 29 steps ago or more, far
    // behind so short a snake, so it is the down step that collides.
    while (tour.heads.size() < 2400 || tour.dir == dirDown || tour.heads.back().x < 15 || tour.heads.back().x > 24) {
        tour.followCycle();
    }
    // Restart keys while the game runs, once something has been eaten.
    tour.at(1300, "key:return");
    tour.at(1700, "key:space");
    tour.at(2300, "key:r");
    const std::size_t turn = tour.heads.size();
    const GridPos back = tour.dir == dirRight ? dirLeft : dirRight;
    tour.stepTo(dirUp, "up");
    tour.stepTo(back, back == dirLeft ? "left" : "right");
    tour.stepTo(dirDown, "down");
    // The clock as the colliding step read it, then held still while the game
    // is over, so that the restart comes 135 ms after that step.
    const long lastStepMs = 1000 + 140 * static_cast<long>(turn + 2);
    for (std::size_t k = turn + 3; k <= turn + 12; ++k) {
        tour.at(k, "ticks:" + std::to_string(lastStepMs + 5));
    }
    tour.at(turn + 13, "ticks:" + std::to_string(lastStepMs + 135));
    tour.at(turn + 14, "ticks:" + std::to_string(lastStepMs + 140));
    tour.at(turn + 5, "key:kp_enter");
    tour.at(turn + 6, "key:left");
    tour.at(turn + 13, "key:return");
    tour.at(turn + 15, "key:escape");
    const std::string trace = std::to_string(turn + 8) + "-" + std::to_string(turn + 13);

    const ProgramRun run =
        runScripted(TRIO_WORMTRAIL_BIN, tour.script(),
                    {{"PROBE_CLOCK", "1000"}, {"PROBE_TICKS_PER_FRAME", "140"}, {"PROBE_TRACE", trace}});
    expectCleanEnd(run, static_cast<long>(turn) + 16);
    const std::vector<LoggedFrame> frames = framesOf(run);
    ASSERT_GT(frames.size(), turn + 14);

    // One step per frame, the score rising by at most one a step, never reset.
    std::int64_t score = 0;
    for (std::size_t k = 1; k < turn + 2; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const std::vector<std::string>& titles = frames[k].titles;
        ASSERT_EQ(titles.size(), 1u);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(titles[0], m, std::regex("Wormtrail - Score: (0|[1-9][0-9]*)")));
        const std::int64_t shown = std::stoll(m[1]);
        ASSERT_TRUE(shown == score || shown == score + 1) << titles[0];
        score = shown;
    }
    EXPECT_GE(score, 2);
    // The colliding step shows the score it left unchanged and the end.
    EXPECT_EQ(frames[turn + 2].titles, std::vector<std::string>{scorePrefix + std::to_string(score) + gameOverSuffix});
    // Game over: no more steps; keypad Enter and an arrow change nothing shown.
    for (std::size_t k = turn + 3; k < turn + 13; ++k) {
        EXPECT_EQ(frames[k].titles, std::vector<std::string>{}) << "frame " << k;
    }
    // The picture stands still, the head where it was before the last step.
    const LoggedFrame& still = frames[turn + 8];
    const LoggedFrame& next = frames[turn + 9];
    ASSERT_EQ(still.lines.size(), next.lines.size());
    EXPECT_TRUE(std::equal(still.lines.begin() + 1, still.lines.end(), next.lines.begin() + 1))
        << "only the clock may differ";
    const std::vector<GridPos> snake = tracedSnake(still);
    ASSERT_EQ(std::ssize(snake), score + 3);
    EXPECT_EQ(snake.front(), tour.heads[turn + 1]);
    // Return restarts and shows the new score at once. The interval is taken
    // from the new score (140 ms, not yet passed), and it counts from the old
    // game's last step, not from the restart.
    EXPECT_EQ(frames[turn + 13].titles, std::vector<std::string>{scorePrefix + "0"});
    EXPECT_EQ(tracedSnake(frames[turn + 13]), (std::vector<GridPos>{{20, 15}, {19, 15}, {18, 15}}));
    const std::vector<std::string>& firstStep = frames[turn + 14].titles;
    ASSERT_EQ(firstStep.size(), 1u);
    EXPECT_TRUE(std::regex_match(firstStep[0], std::regex("Wormtrail - Score: [01]"))) << firstStep[0];
}

// The frames that end with a present, each with its heap allocations as the
// allocation-counting probe logs them and the titles it set; the teardown
// after the last present is left out.
std::vector<LoggedFrame> presentedFrames(const ProgramRun& run) {
    std::vector<LoggedFrame> frames = framesOf(run);
    frames.pop_back();
    return frames;
}

ProgramRun runCountingAllocs(const std::string& script, std::vector<std::pair<std::string, std::string>> env) {
    ProgramOptions options;
    options.program = TRIO_WORMTRAIL_BIN;
    options.countAllocs = true;
    options.env = std::move(env);
    options.env.emplace_back("PROBE_SCRIPT", script);
    return runProgram(options);
}

TEST(WormtrailHeap, SteadyPlayAllocatesOnlyInSdlsTitleCopy) {
    if (!allocsCountable()) {
        GTEST_SKIP() << "no allocation-counting probe in this build";
    }
    // 10 ms per frame: a step about every 14th frame, with turns along the way.
    std::string script;
    const char* turns[] = {"up", "right", "down", "right"};
    for (int k = 0; k < 8; ++k) {
        script += std::to_string(100 + 130 * k) + ":key:" + turns[k % 4] + ";";
    }
    script += "1300:key:escape";
    // A fixed seed: with the system's, a food eaten on the frame where the
    // snake first outgrows SDL's render queue adds that queue's growth (SDL's
    // too) to the title copy, in a run here and there.
    const ProgramRun run = runCountingAllocs(script, {{"PROBE_CLOCK", "1000"},
                                                      {"PROBE_TICKS_PER_FRAME", "10"},
                                                      {"PROBE_RANDOM", "seed:00112233445566778899aabbccddeeff"}});
    expectCleanEnd(run, 1301);
    const std::vector<LoggedFrame> frames = presentedFrames(run);
    ASSERT_EQ(frames.size(), 1301u);
    long titled = 0;
    for (std::size_t k = 1; k < frames.size(); ++k) {
        if (!frames[k].titles.empty()) {
            // Titles change only after steps; SDL_SetWindowTitle keeps its own
            // copy of a changed title, one allocation that is SDL's and not the
            // game's. Stepping and formatting the title add nothing.
            ++titled;
            EXPECT_LE(frames[k].allocs, 1) << "frame " << k;
        } else {
            ASSERT_EQ(frames[k].allocs, 0) << "frame " << k;
        }
    }
    EXPECT_GE(titled, 90);
}

// 100,000 presses of Down, then of Left, in the frame before the first step
// (what every program does with a flood is in tests/program_test.cpp):
// Left would reverse the first step's direction (right), so Down stands and
// the head goes from (20, 15) to (20, 16).
TEST(WormtrailProgram, AFloodOfKeysInOneFrameTakesTheLastAcceptedTurn) {
    const ProgramRun run = runScripted(TRIO_WORMTRAIL_BIN, "2*100000:key:down;2*100000:key:left;3:ticks:1200;5:quit",
                                       {{"PROBE_TRACE", "3"}, {"PROBE_CLOCK", "1000"}, {"PROBE_MEMORY_EVERY", "1"}});
    expectCleanEnd(run, 6);
    EXPECT_EQ(titlesOf(run), std::vector<std::string>{scorePrefix + "0"});
    const std::vector<LoggedFrame> frames = framesOf(run);
    ASSERT_GT(frames.size(), 3u);
    EXPECT_EQ(tracedCells(frames[3], "90 220 90", 1), (std::vector<GridPos>{{20, 16}}));
    // The floods add nothing to the heap.
    const std::vector<MemoryReading> memory = memoryReadings(run);
    ASSERT_GE(memory.size(), 4u);
    if (!TRIO_SANITIZER_BUILD) {
        EXPECT_EQ(memory[1].heapBytes, memory.back().heapBytes);
    }
}

}  // namespace
