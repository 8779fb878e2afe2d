// SPDX-License-Identifier: Zlib
// 100,000 key-downs delivered in one frame: each program handles every one in
// that frame, keeps running, and its memory stays where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/probe_log.h"
#include "tests/support/run_program.h"

namespace {

constexpr const char* flood = "100000";

// Heap in use before the flood and after it; the flood adds nothing.
void expectFlatHeap(const ProgramRun& run) {
    const std::vector<MemoryReading> memory = memoryReadings(run);
    ASSERT_GE(memory.size(), 4u);
    if (!TRIO_SANITIZER_BUILD) {
        EXPECT_EQ(memory[1].heapBytes, memory.back().heapBytes);
    }
}

TEST(KeyFlood, StackdropMovesThePieceToTheWallAndKeepsItsTitle) {
    for (const char* key : {"left", "right"}) {
        SCOPED_TRACE(key);
        const ProgramRun run = runScripted(TRIO_STACKDROP_BIN, std::string("2*") + flood + ":key:" + key + ";4:quit",
                                           {{"PROBE_TRACE", "2"}, {"PROBE_MEMORY_EVERY", "1"}, {"PROBE_CLOCK", "0"}});
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.err, "");
        // Shifts change neither score nor state: the start-up title stays.
        EXPECT_EQ(titlesOf(run), std::vector<std::string>{"Stackdrop - Score: 0 - Lines: 0 - Level: 0"});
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
        expectFlatHeap(run);
    }
}

TEST(KeyFlood, WormtrailTakesTheLastAcceptedTurn) {
    // A flood of Down, then a flood of Left, before the first step.
    const ProgramRun run = runScripted(
        TRIO_WORMTRAIL_BIN, std::string("2*") + flood + ":key:down;2*" + flood + ":key:left;3:ticks:200;5:quit",
        {{"PROBE_TRACE", "3"}, {"PROBE_MEMORY_EVERY", "1"}, {"PROBE_CLOCK", "0"}});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "");
    // Left reverses the first step's direction (right), so Down stands: the
    // head goes from (20, 15) to (20, 16).
    EXPECT_EQ(titlesOf(run), std::vector<std::string>{"Wormtrail - Score: 0"});
    const std::vector<LoggedFrame> frames = framesOf(run);
    ASSERT_GT(frames.size(), 3u);
    bool headSeen = false;
    for (const TracedFill& f : fillsOf(frames[3])) {
        if (f.color == "90 220 90 255") {
            EXPECT_EQ(f.x, 401);
            EXPECT_EQ(f.y, 321);
            headSeen = true;
        }
    }
    EXPECT_TRUE(headSeen);
    expectFlatHeap(run);
}

TEST(KeyFlood, TilepaneIgnoresThemAll) {
    const ProgramRun run =
        runScripted(TRIO_TILEPANE_BIN,
                    std::string("2*") + flood + ":key:a;2*" + flood + ":mouse;2*" + flood + ":keyup:escape;5:quit",
                    {{"PROBE_MEMORY_EVERY", "1"}});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(countLines(run, "present "), 6);
    expectFlatHeap(run);
}

}  // namespace
