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

// The caption stays the title, however long it runs.
TEST(TilepaneProgram, NeverRetitles) {
    const ProgramRun run =
        runScripted(TRIO_TILEPANE_BIN, "5:key:a;20:quit", {{"PROBE_CLOCK", "1000"}, {"PROBE_TICKS_PER_FRAME", "1000"}});
    expectCleanEnd(run, 21);
    EXPECT_EQ(countLines(run, "title "), 0);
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

}  // namespace
