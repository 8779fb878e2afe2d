// SPDX-License-Identifier: Zlib
// Long runs of the real wormtrail binary under the probe: thousands of frames
// of planned play on a fixed seed and a fake clock, many games that grow long,
// cross the edges, end by running into themselves and are restarted. The
// program must set exactly the titles the planner worked out, draw the final
// frame as planned, end cleanly, keep its memory steady, and, under valgrind,
// show no memory errors and leak nothing.
//
// TRIO_SOAK_FRAMES sets the frames of the long run (default 5,000), and
// TRIO_SOAK_VALGRIND_FRAMES those of the valgrind run (default 300; 0 skips
// it). The long command:
//   TRIO_SOAK_FRAMES=100000 build/tests/wormtrail/wormtrail_soak_test
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/probe_log.h"
#include "tests/support/run_program.h"
#include "tests/support/soak_run.h"
#include "tests/support/title_window.h"
#include "tests/wormtrail/soak_planner.h"
#include "tests/wormtrail/traced_cells.h"

namespace {

using wormtrail::GridPos;
using wormtrail::SnakeState;

// Any fixed seed will do; this one is the probe's and the planner's.
const std::string seedHex = "6a09e667f3bcc908bb67ae8584caa73b";

// Steps come every two to five frames: 140 ms take 5 frames, 60 ms 2. The
// intervals of 120 and 60 ms are whole numbers of frames, so a step that came
// a frame early or late, or a wrong fastest pace, changes the frames.
constexpr std::int64_t ticksPerFrame = 30;

SoakPlanOptions planOptions(SDL_Window* window, std::int64_t frames, std::vector<std::int64_t> targets) {
    SoakPlanOptions options;
    options.window = window;
    options.frames = frames;
    options.clockStartMs = 0;
    options.ticksPerFrame = ticksPerFrame;
    options.seedHex = seedHex;
    options.targets = std::move(targets);
    // Some restarts come before the old game's last step is 140 ms old, some
    // after, when the new game steps in the very frame of the restart.
    options.restartWaits = {0, 2, 9};
    return options;
}

// Runs the program through plan's frames.
ProgramRun runPlan(const SoakPlan& plan, std::int64_t frames, long memoryEvery, bool underValgrind,
                   std::vector<std::pair<std::string, std::string>> env = {}) {
    SoakOptions options;
    options.program = TRIO_WORMTRAIL_BIN;
    options.script = plan.script;
    options.frames = frames;
    options.seedHex = seedHex;
    options.ticksPerFrame = ticksPerFrame;
    options.memoryEvery = memoryEvery;
    options.underValgrind = underValgrind;
    options.env = std::move(env);
    return runSoak(options);
}

// The titles the program set, each with the frame that set it.
std::vector<TitleAt> titlesByFrame(const ProgramRun& run) {
    std::vector<TitleAt> titles;
    const std::vector<LoggedFrame> frames = framesOf(run);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        for (const std::string& title : frames[k].titles) {
            titles.push_back({static_cast<std::int64_t>(k), title});
        }
    }
    return titles;
}

// Compares title by title, reporting the first difference rather than tens
// of thousands of lines.
void expectTitles(const std::vector<TitleAt>& shown, const std::vector<TitleAt>& planned) {
    for (std::size_t i = 0; i < std::min(shown.size(), planned.size()); ++i) {
        ASSERT_EQ(shown[i].text, planned[i].text) << "title " << i << " of " << planned.size();
        ASSERT_EQ(shown[i].frame, planned[i].frame)
            << "title " << i << " of " << planned.size() << ": " << planned[i].text;
    }
    EXPECT_EQ(shown.size(), planned.size());
}

// The last frame shows the food, the head and the body exactly where the
// planner's game has them, read back from its traced squares.
void expectFinalFrame(const ProgramRun& run, std::int64_t frames, const SnakeState& game) {
    const std::vector<LoggedFrame> logged = framesOf(run);
    ASSERT_GT(std::ssize(logged), frames - 1);
    const LoggedFrame& last = logged[static_cast<std::size_t>(frames - 1)];
    const std::string clock = "ticks " + std::to_string((frames - 1) * ticksPerFrame);
    EXPECT_NE(std::find(last.lines.begin(), last.lines.end(), clock), last.lines.end())
        << "the last frame read another clock than planned";
    EXPECT_EQ(tracedFood(last), std::vector<GridPos>{game.food});
    EXPECT_EQ(tracedSnake(last), std::vector<GridPos>(game.snake.begin(), game.snake.end()));
}

// The planner plays through the game's own controls, which set the title of
// a window of their own.
class WormtrailSoak : public WithTitleWindow {};

TEST_F(WormtrailSoak, LongPlaySetsThePlannedTitlesAndKeepsMemorySteady) {
    const std::int64_t frames = soakFrames("TRIO_SOAK_FRAMES", 5000);
    ASSERT_GE(frames, 10);
    // A first game that grows past 25 and stays the longest, then shorter and
    // longer ones in turn.
    const SoakPlan plan = planSoak(planOptions(window, frames, {28, 4, 12, 25, 7, 18}));
    ASSERT_EQ(plan.problems, std::vector<std::string>{});
    // The plan is the workout: long snakes at the fastest pace, crossings of
    // every edge, many games ended and restarted with each restart key.
    EXPECT_GT(plan.bestScore, 25);
    EXPECT_GE(plan.gamesEnded, 3);
    EXPECT_GE(plan.restarts, 3);
    for (std::size_t edge = 0; edge < plan.wraps.size(); ++edge) {
        EXPECT_GT(plan.wraps[edge], 0) << "no crossing of edge " << edge << " (right, left, bottom, top)";
    }
    std::printf(
        "soak plan: %lld frames, %lld steps, best score %lld, %lld games ended, %lld restarts, "
        "%lld ignored events, longest body %lld cells first in frame %lld\n",
        static_cast<long long>(frames), static_cast<long long>(plan.steps), static_cast<long long>(plan.bestScore),
        static_cast<long long>(plan.gamesEnded), static_cast<long long>(plan.restarts),
        static_cast<long long>(plan.ignoredKeys), static_cast<long long>(plan.longestBody),
        static_cast<long long>(plan.longestBodyFrame));

    const std::int64_t memoryEvery = frames / 10;
    const ProgramRun run = runPlan(plan, frames, memoryEvery, false, {{"PROBE_TRACE", std::to_string(frames - 1)}});
    expectCleanEnd(run, frames);
    // Every step and every restart, in order and in its frame: a program that
    // stepped at another time, saw a key differently, moved the head
    // elsewhere or placed the food elsewhere shows another title or shows it
    // in another frame, sooner or later.
    expectTitles(titlesByFrame(run), plan.titles);
    expectFinalFrame(run, frames, plan.finalGame);

    const std::vector<MemoryReading> readings = memoryReadings(run);
    ASSERT_EQ(std::ssize(readings), frames / memoryEvery);
    const MemoryReading& first = readings.front();
    const MemoryReading& last = readings.back();
    std::printf("soak memory: rss %ld kB to %ld kB, heap %ld to %ld bytes (readings at %ld and %ld)\n", first.rssKb,
                last.rssKb, first.heapBytes, last.heapBytes, first.presents, last.presents);
    // The resident size takes in what the heap figure leaves out: large
    // blocks that the allocator maps on their own, and, under
    // AddressSanitizer, the whole heap, which glibc's figure does not see.
    EXPECT_LE(last.rssKb - first.rssKb, 1024) << "resident size grew";
    if (TRIO_SANITIZER_BUILD) {
        return;
    }
    // SDL's renderer keeps the storage of the biggest frame it has queued for
    // reuse, some 80 bytes per square, so the heap rises while the longest
    // snake yet is drawn. From the first reading after the longest snake of
    // the run on, nothing may pile up, however long the play goes on. The
    // first game is the longest, so that this leaves most of the run.
    std::size_t base = 0;
    while (base < readings.size() && readings[base].presents <= plan.longestBodyFrame) {
        ++base;
    }
    ASSERT_LT(base, readings.size() / 2) << "the longest snake came late, frame " << plan.longestBodyFrame;
    for (std::size_t i = base + 1; i < readings.size(); ++i) {
        ASSERT_LE(readings[i].heapBytes, readings[base].heapBytes + titleAllowance(readings[base], readings[i]))
            << "heap grew from reading " << readings[base].presents << " to " << readings[i].presents;
    }
}

TEST_F(WormtrailSoak, ValgrindFindsNoMemoryErrorsOrDefiniteLeaks) {
    if (TRIO_SANITIZER_BUILD) {
        GTEST_SKIP() << "valgrind does not run programs built with the sanitizers";
    }
    const std::int64_t frames = soakFrames("TRIO_SOAK_VALGRIND_FRAMES", 300);
    if (frames == 0) {
        GTEST_SKIP() << "TRIO_SOAK_VALGRIND_FRAMES is 0";
    }
    // Short games, so that even a few hundred frames end and restart one.
    const SoakPlan plan = planSoak(planOptions(window, frames, {2, 3}));
    ASSERT_EQ(plan.problems, std::vector<std::string>{});
    EXPECT_GE(plan.restarts, 1);

    const ProgramRun run = runPlan(plan, frames, 0, true);
    // Valgrind reports on standard error and turns any error into status 1.
    expectCleanEnd(run, frames);
    expectTitles(titlesByFrame(run), plan.titles);
}

}  // namespace
