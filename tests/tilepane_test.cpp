// SPDX-License-Identifier: Zlib
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/picture.h"
#include "tests/support/probe_log.h"
#include "tests/support/run_program.h"
#include "tilepane/view.h"

namespace {

constexpr Rgb light{240, 240, 240};
constexpr Rgb dark{110, 110, 110};

Rgb expectedAt(int x, int y) {
    return (x / 50 + y / 50) % 2 == 0 ? light : dark;
}

TEST(CheckerboardPicture, CornersAndShadesAndNoBackground) {
    Picture pic;
    tilepane::drawCheckerboard(pic.renderer);
    pic.finish();
    EXPECT_EQ(pic.at(0, 0), light);
    EXPECT_EQ(pic.at(799, 0), dark);     // row 0, column 15
    EXPECT_EQ(pic.at(0, 599), dark);     // row 11, column 0
    EXPECT_EQ(pic.at(799, 599), light);  // row 11, column 15
    EXPECT_EQ(pic.at(49, 49), light);
    EXPECT_EQ(pic.at(50, 0), dark);
    EXPECT_EQ(pic.at(0, 50), dark);
    EXPECT_EQ(pic.at(50, 50), light);
    // Every pixel belongs to its square: no background and no gap shows.
    int wrong = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            wrong += pic.at(x, y) == expectedAt(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(TilepaneProgram, EndsAfterTheFrameOfAQuitRule) {
    const struct {
        const char* script;
        long presents;
    } cases[] = {
        {"2:key:escape", 3},
        {"0:key:escape", 1},
        {"4:key:escape:shift", 5},
        {"4:key:escape:repeat", 5},
        {"3:close", 4},
        {"3:quit", 4},
        {"3:quit;3:close;3:key:escape", 4},
        {"1:keyup:escape;1:key:a;1:key:return;1:mouse;1:text;6:quit", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const ProgramRun run = runScripted(TRIO_TILEPANE_BIN, c.script);
        expectCleanEnd(run, c.presents);
    }
}

TEST(TilepaneProgram, StartsOnceWithItsCaptionAndNeverWaitsOrRetitles) {
    const ProgramRun run = runScripted(TRIO_TILEPANE_BIN, "20:quit");
    expectCleanEnd(run, 21);
    ASSERT_GE(run.log.size(), 3u);
    expectShellStartUp(run, "Tilepane");
    EXPECT_EQ(countLines(run, "title "), 0);
    EXPECT_EQ(countLines(run, "random "), 0);
}

TEST(TilepaneProgram, EachFrameIsOneClearAnd192ColouredSquares) {
    const ProgramRun run = runScripted(TRIO_TILEPANE_BIN, "3:quit", {{"PROBE_TRACE", "2"}});
    expectCleanEnd(run, 4);
    const auto frame = linesBetween(run.log, "present 2", "present ");
    ASSERT_EQ(frame.size(), 2u + 2u * 192u);
    EXPECT_EQ(frame[0], "color 30 30 30 255");
    EXPECT_EQ(frame[1], "clear");
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 16; ++c) {
            const std::size_t i = 2 + 2 * static_cast<std::size_t>(r * 16 + c);
            const int shade = (r + c) % 2 == 0 ? 240 : 110;
            EXPECT_EQ(frame[i], "color " + std::to_string(shade) + " " + std::to_string(shade) + " " +
                                    std::to_string(shade) + " 255");
            EXPECT_EQ(frame[i + 1], "fill " + std::to_string(50 * c) + " " + std::to_string(50 * r) + " 50 50");
        }
    }
}

// At 800x600 a frame goes straight into the window, with no picture and no
// copy; at any other output size it is drawn into the picture, which one copy
// scales into the window's letterbox. Either way the window shows the whole
// board: the centre of every square has its shade, and the bars are black.
TEST(TilepaneProgram, FramesUseThePictureOnlyWhenTheWindowIsNot800x600) {
    const struct {
        const char* windowSize;
        SDL_Rect box;  // where the board lies in the window, worked out by hand
        bool throughPicture;
    } cases[] = {
        {"800x600", {0, 0, 800, 600}, false},
        {"1000x750", {0, 0, 1000, 750}, true},
        {"1000x700", {33, 0, 933, 700}, true},
        {"640x480", {0, 0, 640, 480}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowSize);
        const std::string shotPath = ::testing::TempDir() + "tilepane-" + c.windowSize + ".bmp";
        const ProgramRun run = runScripted(
            TRIO_TILEPANE_BIN, "3:quit",
            {{"PROBE_TRACE", "2"}, {"PROBE_WINDOW_SIZE", c.windowSize}, {"PROBE_SNAPSHOT", "2:" + shotPath}});
        expectCleanEnd(run, 4);
        const auto frame = linesBetween(run.log, "present 2", "present ");
        const std::size_t draws = 2 + 2 * 192;
        if (c.throughPicture) {
            ASSERT_EQ(frame.size(), draws + 3);
            EXPECT_EQ(frame[0], "target texture");
            EXPECT_EQ(frame[draws + 1], "target window");
            EXPECT_EQ(frame[draws + 2], "copy");
        } else {
            ASSERT_EQ(frame.size(), draws);
            EXPECT_EQ(frame[0], "color 30 30 30 255");
        }
        SDL_Surface* shot = SDL_LoadBMP(shotPath.c_str());
        ASSERT_NE(shot, nullptr) << SDL_GetError();
        const std::string size = std::to_string(shot->w) + "x" + std::to_string(shot->h);
        EXPECT_EQ(size, c.windowSize);
        const auto colourAt = [&](int x, int y) {
            Uint8 r = 0, g = 0, b = 0;
            SDL_ReadSurfacePixel(shot, x, y, &r, &g, &b, nullptr);
            return Rgb{r, g, b};
        };
        for (int row = 0; row < 12; ++row) {
            for (int column = 0; column < 16; ++column) {
                const int x = c.box.x + (50 * column + 25) * c.box.w / 800;
                const int y = c.box.y + (50 * row + 25) * c.box.h / 600;
                const Uint8 shade = (row + column) % 2 == 0 ? 240 : 110;
                EXPECT_EQ(colourAt(x, y), (Rgb{shade, shade, shade})) << "square " << column << "," << row;
            }
        }
        if (c.box.x > 0) {
            EXPECT_EQ(colourAt(c.box.x - 1, 0), (Rgb{0, 0, 0}));
            EXPECT_EQ(colourAt(c.box.x + c.box.w, shot->h - 1), (Rgb{0, 0, 0}));
        }
        SDL_DestroySurface(shot);
        std::remove(shotPath.c_str());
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

TEST(TilepaneProgram, InitFailureIsOneLineOnStandardOutputWithoutSdlQuit) {
    ProgramOptions options;
    options.program = TRIO_TILEPANE_BIN;
    options.probe = false;
    options.env = {{"SDL_VIDEO_DRIVER", "no-such-driver"}};
    const ProgramRun plain = runProgram(options);
    ASSERT_TRUE(plain.exited);
    EXPECT_EQ(plain.exitStatus, 1);
    EXPECT_EQ(plain.out, "SDL_Init failed: " + initErrorForMissingDriver("no-such-driver") + "\n");
    EXPECT_EQ(plain.err, "");

    options.probe = true;
    const ProgramRun probed = runProgram(options);
    EXPECT_EQ(probed.exitStatus, 1);
    EXPECT_EQ(probed.out, plain.out);
    EXPECT_EQ(countLines(probed, "quit"), 0);
    EXPECT_EQ(countLines(probed, "window "), 0);
}

TEST(TilepaneProgram, RendererFailureDestroysTheWindowBeforeSdlQuit) {
    const ProgramRun run = runScripted(TRIO_TILEPANE_BIN, "", {{"SDL_RENDER_DRIVER", "no-such-renderer"}});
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
}

TEST(TilepaneProgram, InjectedStartUpFailuresReportExactlyAndUndoInOrder) {
    const struct {
        const char* step;
        const char* message;
        const char* out;
        std::vector<std::string> tail;  // the last log lines
    } cases[] = {
        {"init", "", "SDL_Init failed: \n", {"init 0x20"}},
        {"window",
         "no display here",
         "SDL_CreateWindow failed: no display here\n",
         {"window Tilepane 800x600 flags=0x2028", "quit"}},
        {"window", "", "SDL_CreateWindow failed: \n", {"window Tilepane 800x600 flags=0x2028", "quit"}},
        {"renderer",
         "no renderer here",
         "SDL_CreateRenderer failed: no renderer here\n",
         {"renderer (default)", "destroy-window", "quit"}},
        {"texture",
         "no texture here",
         "SDL_CreateTexture failed: no texture here\n",
         {"texture 800x600 target", "destroy-renderer", "destroy-window", "quit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " '" + c.message + "'");
        const ProgramRun run =
            runScripted(TRIO_TILEPANE_BIN, "", {{"PROBE_FAIL", c.step}, {"PROBE_FAIL_MESSAGE", c.message}});
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
        ASSERT_GE(run.log.size(), c.tail.size());
        const std::vector<std::string> tail(run.log.end() - static_cast<long>(c.tail.size()), run.log.end());
        EXPECT_EQ(tail, c.tail);
    }
}

}  // namespace

namespace {

// Frames after the first allocate nothing: the frame loop reuses one event
// record and draws straight from constants.
TEST(TilepaneProgram, SteadyFramesMakeNoHeapAllocation) {
    if (std::string(TRIO_PROBE_ALLOCS_LIB).empty()) {
        GTEST_SKIP() << "no allocation counter in a sanitizer build";
    }
    ProgramOptions options;
    options.program = TRIO_TILEPANE_BIN;
    options.countAllocs = true;
    options.env = {{"PROBE_MAX_FRAMES", "1100"}, {"PROBE_SCRIPT", "50*20:key:a;60:mouse"}};
    const ProgramRun run = runProgram(options);
    ASSERT_EQ(run.exitStatus, 0);
    const std::vector<LoggedFrame> frames = framesOf(run);
    ASSERT_EQ(frames.size(), 1102u);  // 1101 presents and the teardown
    long allocating = 0;
    for (std::size_t i = 1; i + 1 < frames.size(); ++i) {
        ASSERT_GE(frames[i].allocs, 0) << "frame " << i << " has no count";
        allocating += frames[i].allocs == 0 ? 0 : 1;
    }
    EXPECT_EQ(allocating, 0) << "frame 1: " << frames[1].allocs;
}

}  // namespace
