// 100,000 key-downs delivered in one frame: each program handles every one in
// that frame, keeps running, and its memory stays where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "run_program.h"

namespace {

constexpr const char* flood = "100000";

struct Fill {
    int x, y, w, h;
};

// The filled rectangles of one traced frame, with the colour set before each.
std::vector<std::pair<std::string, Fill>> fillsOf(const std::vector<std::string>& frame) {
    std::vector<std::pair<std::string, Fill>> fills;
    std::string color;
    for (const std::string& line : frame) {
        if (line.rfind("color ", 0) == 0) {
            color = line.substr(6);
        } else if (line.rfind("fill ", 0) == 0) {
            std::istringstream words(line.substr(5));
            Fill f{};
            words >> f.x >> f.y >> f.w >> f.h;
            fills.emplace_back(color, f);
        }
    }
    return fills;
}

// Heap in use before the flood and after it; the flood adds nothing.
void expectFlatHeap(const ProgramRun& run) {
    const auto memory = linesStartingWith(run.log, "memory ");
    ASSERT_GE(memory.size(), 4u);
    auto heapOf = [](const std::string& line) { return line.substr(line.find("heap_bytes=")); };
    if (!TRIO_SANITIZER_BUILD) {
        EXPECT_EQ(heapOf(memory[1]), heapOf(memory.back()));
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
        EXPECT_EQ(linesStartingWith(run.log, "title "),
                  std::vector<std::string>{"title Stackdrop - Score: 0 - Lines: 0 - Level: 0"});
        // The ghost's squares (22 px, every cell in the well, unlike the
        // falling piece's, whose top row may still be above it) touch the wall.
        int left = 800;
        int right = 0;
        for (const auto& [color, f] : fillsOf(linesBetween(run.log, "present 2", "present "))) {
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
    EXPECT_EQ(linesStartingWith(run.log, "title "), std::vector<std::string>{"title Wormtrail - Score: 0"});
    bool headSeen = false;
    for (const auto& [color, f] : fillsOf(linesBetween(run.log, "present 3", "present "))) {
        if (color == "90 220 90 255") {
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
    EXPECT_EQ(linesStartingWith(run.log, "present ").size(), 6u);
    expectFlatHeap(run);
}

}  // namespace
