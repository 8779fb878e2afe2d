// SPDX-License-Identifier: Zlib
// What every listed program does alike, started as a user starts it (headless
// under SDL's dummy driver, the probe preloaded): its caption and titles as
// its program.json names it, the quit rules, the failures at start-up and of
// the random source, a heap that holds still in steady frames and under
// floods of keys. Each check is one table, run for every program of
// listed_programs.h, which the build makes from the program list.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "listed_programs.h"
#include "tests/support/probe_log.h"
#include "tests/support/run_program.h"

namespace {

using Env = std::vector<std::pair<std::string, std::string>>;

// A clock that is not 0 and never moves: no program's timer is due.
const std::pair<std::string, std::string> frozenClock = {"PROBE_CLOCK", "1000"};

// A fixed seed for the programs that draw random numbers, so that a run goes
// the same way every time.
Env seededWhereUsed(const ProgramRow& program, Env env) {
    if (program.seeds) {
        env.emplace_back("PROBE_RANDOM", "seed:0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    }
    return env;
}

TEST(EveryProgram, StartsWithItsCaptionAndSeedsOnceWhenItDrawsRandomNumbers) {
    for (const ProgramRow& program : listedPrograms) {
        SCOPED_TRACE(program.name);
        const ProgramRun run = runScripted(program.binary, "3:quit", {frozenClock});
        expectCleanEnd(run, 4);
        expectShellStartUp(run, program.title);
        if (program.seeds) {
            ASSERT_GE(run.log.size(), 6u);
            EXPECT_EQ(run.log[5], "random 16 window=1 renderer=1");
            EXPECT_EQ(countLines(run, "random "), 1);
        } else {
            EXPECT_EQ(countLines(run, "random "), 0);
        }
    }
}

// A running program's titles name it as its caption does: "<title> - ...".
TEST(EveryProgram, EveryTitleItSetsStartsWithItsProgramTitle) {
    for (const ProgramRow& program : listedPrograms) {
        SCOPED_TRACE(program.name);
        // 100 ms a frame: the games' timers step several times in 40 frames.
        const ProgramRun run = runScripted(program.binary, "20:key:up;40:quit",
                                           seededWhereUsed(program, {frozenClock, {"PROBE_TICKS_PER_FRAME", "100"}}));
        expectCleanEnd(run, 41);
        for (const std::string& title : titlesOf(run)) {
            EXPECT_EQ(title.rfind(std::string(program.title) + " - ", 0), 0u) << title;
        }
    }
}

TEST(EveryProgram, EndsAfterTheFrameOfAQuitRule) {
    const struct {
        const char* script;
        long presents;
    } cases[] = {
        {"0:key:escape", 1},
        {"2:key:escape", 3},
        {"4:key:escape:shift", 5},
        {"4:key:escape:repeat", 5},
        {"3:close", 4},
        {"3:quit", 4},
        {"3:quit;3:close;3:key:escape", 4},
        {"1:keyup:escape;1:key:a;1:key:return;1:mouse;1:text;6:quit", 7},
        {"2:keyup:escape;2:mouse;2:text;4:quit;4:close;4:key:escape", 5},
    };
    for (const ProgramRow& program : listedPrograms) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(program.name) + ": " + c.script);
            expectCleanEnd(runScripted(program.binary, c.script, {frozenClock}), c.presents);
        }
    }
}

// A random source that fails or gives zeros eight reads in a row ends a
// program that needs one, with one line on standard error, before anything
// is drawn; one that works on the eighth read starts. A program that draws no
// random numbers never reads it.
TEST(EveryProgram, ARandomSourceThatKeepsFailingEndsThoseThatSeedBeforeTheirFirstFrame) {
    const struct {
        const char* mode;
        bool starts;
    } cases[] = {{"fail", false}, {"zero", false}, {"fail7", true}};
    for (const ProgramRow& program : listedPrograms) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(program.name) + ": " + c.mode);
            const ProgramRun run = runScripted(program.binary, "2:quit", {{"PROBE_RANDOM", c.mode}});
            ASSERT_TRUE(run.exited);
            if (!program.seeds) {
                EXPECT_EQ(countLines(run, "random "), 0);
                expectCleanEnd(run, 3);
                continue;
            }
            EXPECT_EQ(countLines(run, "random 16 window=1 renderer=1"), 8);
            EXPECT_EQ(countLines(run, "random "), 8);
            if (c.starts) {
                expectCleanEnd(run, 3);
                continue;
            }
            EXPECT_EQ(run.exitStatus, 1);
            EXPECT_EQ(run.out, "");
            ASSERT_FALSE(run.err.empty());
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // exactly one line
            EXPECT_EQ(countLines(run, "title "), 0);
            EXPECT_EQ(countLines(run, "present "), 0);
            // The window is left to the process exit.
            EXPECT_EQ(countLines(run, "destroy-"), 0);
            EXPECT_EQ(countLines(run, "quit"), 0);
        }
    }
}

// What SDL itself says when asked for a video driver that does not exist.
std::string initErrorForMissingDriver(const char* driver) {
    const char* old = std::getenv("SDL_VIDEO_DRIVER");
    const std::string saved = old != nullptr ? old : "";
    setenv("SDL_VIDEO_DRIVER", driver, 1);
    const bool ok = SDL_Init(SDL_INIT_VIDEO);
    const std::string error = SDL_GetError();
    if (ok) {
        SDL_Quit();
    }
    if (old != nullptr) {
        setenv("SDL_VIDEO_DRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEO_DRIVER");
    }
    return ok ? "(SDL_Init unexpectedly succeeded)" : error;
}

TEST(EveryProgram, InitFailureIsOneLineOnStandardOutputWithoutSdlQuit) {
    const std::string expectedOut = "SDL_Init failed: " + initErrorForMissingDriver("no-such-driver") + "\n";
    for (const ProgramRow& program : listedPrograms) {
        SCOPED_TRACE(program.name);
        ProgramOptions options;
        options.program = program.binary;
        options.probe = false;
        options.env = {{"SDL_VIDEO_DRIVER", "no-such-driver"}};
        const ProgramRun plain = runProgram(options);
        ASSERT_TRUE(plain.exited);
        EXPECT_EQ(plain.exitStatus, 1);
        EXPECT_EQ(plain.out, expectedOut);
        EXPECT_EQ(plain.err, "");

        options.probe = true;
        const ProgramRun probed = runProgram(options);
        EXPECT_EQ(probed.exitStatus, 1);
        EXPECT_EQ(probed.out, plain.out);
        EXPECT_EQ(countLines(probed, "quit"), 0);
        EXPECT_EQ(countLines(probed, "window "), 0);
    }
}

TEST(EveryProgram, RendererFailureDestroysTheWindowBeforeSdlQuit) {
    for (const ProgramRow& program : listedPrograms) {
        SCOPED_TRACE(program.name);
        const ProgramRun run = runScripted(program.binary, "", {{"SDL_RENDER_DRIVER", "no-such-renderer"}});
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.exitStatus, 1);
        const std::string prefix = "SDL_CreateRenderer failed: ";
        ASSERT_EQ(run.out.rfind(prefix, 0), 0u) << run.out;
        EXPECT_GT(run.out.size(), prefix.size() + 1);  // SDL's text follows
        EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);
        EXPECT_EQ(run.err, "");
        const long renderer = indexOf(run.log, "renderer (default)");
        const long destroyWindow = indexOf(run.log, "destroy-window");
        const long quit = indexOf(run.log, "quit");
        EXPECT_GE(renderer, 0);
        EXPECT_GT(destroyWindow, renderer);
        EXPECT_GT(quit, destroyWindow);
        EXPECT_EQ(countLines(run, "destroy-renderer"), 0);
        EXPECT_EQ(countLines(run, "present "), 0);
        EXPECT_EQ(countLines(run, "random "), 0);
    }
}

TEST(EveryProgram, InjectedStartUpFailuresReportExactlyAndUndoInOrder) {
    const struct {
        const char* step;
        const char* message;
        const char* out;
        std::vector<std::string> tail;  // the last log lines; "<window>" stands for the window's line
    } cases[] = {
        {"init", "", "SDL_Init failed: \n", {"init 0x20"}},
        {"window", "no display here", "SDL_CreateWindow failed: no display here\n", {"<window>", "quit"}},
        {"window", "", "SDL_CreateWindow failed: \n", {"<window>", "quit"}},
        {"renderer",
         "no renderer here",
         "SDL_CreateRenderer failed: no renderer here\n",
         {"renderer (default)", "destroy-window", "quit"}},
        {"texture",
         "no texture here",
         "SDL_CreateTexture failed: no texture here\n",
         {"texture 800x600 target", "destroy-renderer", "destroy-window", "quit"}},
    };
    for (const ProgramRow& program : listedPrograms) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(program.name) + ": " + c.step + " '" + c.message + "'");
            const ProgramRun run =
                runScripted(program.binary, "", {{"PROBE_FAIL", c.step}, {"PROBE_FAIL_MESSAGE", c.message}});
            ASSERT_TRUE(run.exited);
            EXPECT_EQ(run.exitStatus, 1);
            EXPECT_EQ(run.out, c.out);
            EXPECT_EQ(run.err, "");
            std::vector<std::string> expectedTail = c.tail;
            for (std::string& line : expectedTail) {
                if (line == "<window>") {
                    line = "window " + std::string(program.title) + " 800x600 flags=0x2028";
                }
            }
            ASSERT_GE(run.log.size(), expectedTail.size());
            const std::vector<std::string> tail(run.log.end() - static_cast<long>(expectedTail.size()), run.log.end());
            EXPECT_EQ(tail, expectedTail);
        }
    }
}

// Frames after the first allocate nothing (frame 0 holds start-up): the frame
// loop reuses one event record, and the programs draw from fixed records. A
// frozen clock keeps the games' timers from stepping, so no title changes
// (SDL copies a changed title, an allocation of SDL's own).
TEST(EveryProgram, SteadyFramesMakeNoHeapAllocation) {
    if (!allocsCountable()) {
        GTEST_SKIP() << "no allocation-counting probe in a sanitizer build";
    }
    // Keys that move and turn and do nothing else, one a frame, and a mouse
    // click now and then.
    std::string busy;
    const char* cycle[] = {"key:left", "key:up", "key:right", "key:x",    "key:z",
                           "key:down", "key:a",  "key:right", "key:left", "mouse"};
    for (int frame = 1; frame <= 1100; ++frame) {
        busy += std::to_string(frame) + ":" + cycle[frame % 10] + ";";
    }
    const struct {
        const char* what;
        std::string script;
        std::size_t firstFrame;  // the first frame checked
    } cases[] = {
        {"idle", "", 1},
        // SDL grows its pool of render commands the first time a frame draws
        // more than any before, as in the first frames of a falling piece
        // that comes wholly into view.
        {"keys", busy, 19},
    };
    for (const ProgramRow& program : listedPrograms) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(program.name) + ": " + c.what);
            ProgramOptions options;
            options.program = program.binary;
            options.countAllocs = true;
            options.env =
                seededWhereUsed(program, {frozenClock, {"PROBE_MAX_FRAMES", "1100"}, {"PROBE_SCRIPT", c.script}});
            const ProgramRun run = runProgram(options);
            expectCleanEnd(run, 1101);
            const std::vector<LoggedFrame> frames = framesOf(run);
            ASSERT_EQ(frames.size(), 1102u);  // 1101 presents and the teardown
            long allocating = 0;
            for (std::size_t k = c.firstFrame; k + 1 < frames.size(); ++k) {
                ASSERT_GE(frames[k].allocs, 0) << "frame " << k << " has no count";
                EXPECT_EQ(frames[k].titles, std::vector<std::string>{}) << "frame " << k;
                allocating += frames[k].allocs == 0 ? 0 : 1;
            }
            EXPECT_EQ(allocating, 0) << "frame " << c.firstFrame << ": " << frames[c.firstFrame].allocs;
        }
    }
}

// 100,000 events delivered in one frame: a program handles every one in that
// frame, keeps running, and its heap stays where it was. What the games make
// of a flood is checked with each game's own program test.
TEST(EveryProgram, AFloodOfKeysInOneFrameLeavesItRunningWithItsHeapAsItWas) {
    // Keys that leave the picture as large as it was: a flood of soft drops
    // would pile up pieces, whose squares grow SDL's queue of draw calls.
    const char* floods[] = {"key:left", "key:right", "key:up", "key:a", "mouse", "keyup:escape"};
    for (const ProgramRow& program : listedPrograms) {
        for (const char* flood : floods) {
            SCOPED_TRACE(std::string(program.name) + ": " + flood);
            const ProgramRun run = runScripted(program.binary, std::string("2*100000:") + flood + ";4:quit",
                                               seededWhereUsed(program, {frozenClock, {"PROBE_MEMORY_EVERY", "1"}}));
            expectCleanEnd(run, 5);
            const std::vector<MemoryReading> memory = memoryReadings(run);
            ASSERT_GE(memory.size(), 4u);
            if (!TRIO_SANITIZER_BUILD) {
                EXPECT_EQ(memory[1].heapBytes, memory.back().heapBytes);
            }
        }
    }
}

}  // namespace
