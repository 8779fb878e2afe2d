// SPDX-License-Identifier: Zlib
// Long runs of the real stackdrop program, headless with the probe: a planned
// session of thousands of pieces, many cleared rows, several levels in a
// game, game overs and restarts, on a fixed seed and a fake clock that moves
// a few milliseconds a frame, so that gravity acts too. The program must set
// exactly the titles that the planner saw (soak_planner.h), end cleanly, and
// hold its memory steady; a shorter run under valgrind looks for memory
// errors and leaks.
//
//   TRIO_SOAK_FRAMES           frames of the main run (default 5000, a few
//                              seconds); the long run, about a minute in either
//                              build: TRIO_SOAK_FRAMES=100000 ctest --preset
//                              default -R StackdropSoak (or --preset sanitize)
//   TRIO_SOAK_VALGRIND_FRAMES  frames under valgrind (default 300; 0 skips it;
//                              never run in the sanitizer build)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/stackdrop/soak_planner.h"
#include "tests/support/probe_log.h"
#include "tests/support/run_program.h"
#include "tests/support/soak_run.h"
#include "tests/support/title_window.h"

namespace {

constexpr std::int64_t ticksPerFrame = 5;  // gravity every 16 to 140 frames

long gameOverTitles(const std::vector<std::string>& titles) {
    return std::count_if(titles.begin(), titles.end(),
                         [](const std::string& t) { return t.ends_with(" - Game Over (R to restart)"); });
}

struct SoakRun {
    SoakPlan plan;
    ProgramRun run;
    double wallSeconds = 0;
};

class StackdropSoak : public WithTitleWindow {
protected:
    // Plans `frames` frames and runs the program through them.
    static SoakRun plannedRun(long frames, bool underValgrind) {
        SoakRun result;
        result.plan = planSoak(window, frames, ticksPerFrame);
        SoakOptions options;
        options.program = TRIO_STACKDROP_BIN;
        options.script = result.plan.script;
        options.frames = frames;
        options.seedHex = SoakSeed;
        options.ticksPerFrame = ticksPerFrame;
        options.memoryEvery = underValgrind ? 0 : std::max(1L, frames / 10);
        options.underValgrind = underValgrind;
        const auto start = std::chrono::steady_clock::now();
        result.run = runSoak(options);
        result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        const SoakPlan& p = result.plan;
        std::printf(
            "soak: %ld frames in %.1f s: %ld pieces (%ld locked by gravity), %ld lines, best level %lld, %ld game "
            "overs, %ld restarts, %zu titles; well full at frame %ld\n",
            frames, result.wallSeconds, p.pieces, p.gravityLocks, p.lines, static_cast<long long>(p.bestLevel),
            p.gameOvers, p.restarts, p.titles.size(), p.wellFilledFrame);
        return result;
    }
};

// The program ran every planned frame, set every planned title and nothing
// else, said nothing and tore down in order.
void expectPlayedAsPlanned(const SoakRun& soak, long frames) {
    const ProgramRun& run = soak.run;
    ASSERT_TRUE(run.exited) << "ended by a signal; stderr: " << run.err;
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(countLines(run, "present "), frames);
    const std::vector<std::string> titles = titlesOf(run);
    EXPECT_EQ(titles.size(), soak.plan.titles.size()) << "the number of titles set";
    for (std::size_t i = 0; i < std::min(titles.size(), soak.plan.titles.size()); ++i) {
        if (titles[i] != soak.plan.titles[i]) {
            ADD_FAILURE() << "title " << i << " is \"" << titles[i] << "\", planned \"" << soak.plan.titles[i] << "\"";
            break;
        }
    }
    ASSERT_GE(run.log.size(), 4u);
    const std::vector<std::string> tail(run.log.end() - 4, run.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"destroy-texture", "destroy-renderer", "destroy-window", "quit"}));
}

TEST_F(StackdropSoak, ALongSessionSetsEveryPlannedTitleAndHoldsItsMemory) {
    const long frames = soakFrames("TRIO_SOAK_FRAMES", 5000);
    ASSERT_GE(frames, 10);
    const SoakRun soak = StackdropSoak::plannedRun(frames, false);
    expectPlayedAsPlanned(soak, frames);
    const SoakPlan& plan = soak.plan;
    EXPECT_EQ(gameOverTitles(titlesOf(soak.run)), plan.gameOvers);

    // From 5000 frames on, the session did what it is for: several levels
    // within a game, game overs and restarts with each of the three keys,
    // pieces locked by gravity as well as by Space.
    if (frames >= 5000) {
        EXPECT_GE(plan.bestLevel, 2);
        EXPECT_GE(plan.gameOvers, 3);
        EXPECT_GE(plan.restarts, 3);
        for (const long uses : plan.restartsByKey) {
            EXPECT_GE(uses, 1);
        }
        EXPECT_GE(plan.pieces, 500);
        EXPECT_GE(plan.lines, 150);
        EXPECT_GE(plan.gravityLocks, 10);
    }

    // Memory: the first reading comes after a tenth of the run, once the
    // well was full and SDL's buffers had grown to their largest; from there
    // nothing may build up.
    const std::vector<MemoryReading> readings = memoryReadings(soak.run);
    ASSERT_GE(readings.size(), 10u);
    const MemoryReading& first = readings.front();
    const MemoryReading& last = readings.back();
    std::printf("soak memory: rss %ld -> %ld kB, heap %ld -> %ld bytes\n", first.rssKb, last.rssKb, first.heapBytes,
                last.heapBytes);
    if (frames >= 5000) {
        EXPECT_GE(plan.wellFilledFrame, 0);
        EXPECT_LT(plan.wellFilledFrame, first.presents) << "the full well should come before the first reading";
    }
    if (TRIO_SANITIZER_BUILD) {
        // The heap figure means nothing under AddressSanitizer. The resident
        // size grows a little all the same, as freed blocks (each title SDL
        // copies) wait in the sanitizer's quarantine: about 50 kB per 10,000
        // frames. Any sanitizer report would have ended the run non-zero.
        EXPECT_LE(last.rssKb - first.rssKb, 1024) << "resident size grew by more than 1 MiB";
    } else {
        EXPECT_LE(last.heapBytes, first.heapBytes + titleAllowance(first, last))
            << "the heap grew between the first and the last reading";
    }
}

TEST_F(StackdropSoak, UnderValgrindNoMemoryErrorsAndNoLeaks) {
    if (TRIO_SANITIZER_BUILD) {
        GTEST_SKIP() << "valgrind does not run programs built with the sanitizers";
    }
    const long frames = soakFrames("TRIO_SOAK_VALGRIND_FRAMES", 300);
    if (frames == 0) {
        GTEST_SKIP() << "TRIO_SOAK_VALGRIND_FRAMES is 0";
    }
    const SoakRun soak = StackdropSoak::plannedRun(frames, true);
    expectPlayedAsPlanned(soak, frames);
}

}  // namespace
