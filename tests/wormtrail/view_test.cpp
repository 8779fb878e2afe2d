// SPDX-License-Identifier: Zlib
#include "wormtrail/view.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/picture.h"
#include "tests/wormtrail/grid_cells.h"

namespace {

using namespace wormtrail;

// Expected colours are spelled out as literals here, so a colour changed in the drawing code shows
// up as a failure.
constexpr Rgb evenCell{24, 24, 24};
constexpr Rgb oddCell{30, 30, 30};
constexpr Rgb foodRed{220, 60, 60};
constexpr Rgb bodyGreen{40, 160, 40};
constexpr Rgb headGreen{90, 220, 90};
// Magenta matches none of the colours above, so a pixel that still holds it was not painted over.
constexpr Rgb untouched{255, 0, 255};

// Both ranges are half-open: the far edge belongs to the next strip. Cell (20, 15) with inset 1
// starts at (401, 301) with side 18, so it takes in x 401 to 418 and y 301 to 318.
bool insideSquare(int px, int py, GridPos cell, int inset) {
    const int left = 20 * static_cast<int>(cell.x) + inset;
    const int top = 20 * static_cast<int>(cell.y) + inset;
    const int side = 20 - 2 * inset;
    return px >= left && px < left + side && py >= top && py < top + side;
}

// What a pixel must show, worked out from the picture's description: the
// checker, the food 2 px inside its cell, body and head 1 px inside theirs,
// later squares covering earlier ones.
Rgb expectedPixel(int px, int py, const std::vector<GridPos>& snake, GridPos food) {
    // The tests run in the reverse of the drawing order, so the first hit is the topmost square.
    // The snake must hold at least its head, since front() of an empty vector is undefined.
    if (insideSquare(px, py, snake.front(), 1)) {
        return headGreen;
    }
    for (std::size_t i = 1; i < snake.size(); ++i) {
        if (insideSquare(px, py, snake[i], 1)) {
            return bodyGreen;
        }
    }
    if (insideSquare(px, py, food, 2)) {
        return foodRed;
    }
    // Integer division turns the pixel into its cell: (45, 10) lies in column 2, row 0, and the
    // even sum gives evenCell.
    return (px / 20 + py / 20) % 2 == 0 ? evenCell : oddCell;
}

TEST(SnakePicture, EveryPixelMatchesTheCheckerFoodBodyAndHead) {
    // Reversed, so that the last cell serpentine() returns becomes the head.
    const std::vector<GridPos> full = [] {
        std::vector<GridPos> cells = serpentine();
        return std::vector<GridPos>(cells.rbegin(), cells.rend());
    }();
    const struct {
        const char* what;
        std::vector<GridPos> snake;
        GridPos food;
    } cases[] = {
        {"a fresh game", {{20, 15}, {19, 15}, {18, 15}}, {5, 3}},
        {"corners and edges", {{0, 0}, {39, 0}, {39, 29}, {0, 29}, {1, 29}}, {39, 15}},
        {"food next to the head", {{10, 10}, {10, 11}, {11, 11}}, {11, 10}},
        // A won game keeps the food under the head, which hides it.
        {"a full grid", full, full.front()},
        // Not a state the rules make, but it shows the head is drawn last.
        {"the head on a body cell", {{7, 7}, {8, 7}, {7, 7}}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Picture pic;
        draw(pic.renderer, c.snake, c.food);
        pic.finish();
        // Mismatches are counted and only the first is located, so a wrong picture gives one
        // failure per case instead of up to 480,000.
        int wrong = 0;
        std::string first;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                const Rgb want = expectedPixel(x, y, c.snake, c.food);
                const Rgb got = pic.at(x, y);
                if (!(got == want)) {
                    if (wrong++ == 0) {
                        first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                    }
                }
            }
        }
        EXPECT_EQ(wrong, 0) << first;
    }
}

// Checks literal pixel positions, independent of the arithmetic in expectedPixel, so a mistake
// shared by that helper and the drawing code would still be caught here.
TEST(SnakePicture, SquaresAndTheirInsets) {
    Picture pic;
    draw(pic.renderer, std::vector<GridPos>{{20, 15}, {19, 15}, {18, 15}}, {5, 3});
    pic.finish();
    const struct {
        const char* what;
        int x, y, w, h;
        Rgb color;
    } regions[] = {
        {"cell (0, 0), even", 0, 0, 20, 20, evenCell},
        {"cell (1, 0), odd", 20, 0, 20, 20, oddCell},
        {"cell (0, 1), odd", 0, 20, 20, 20, oddCell},
        {"cell (39, 29), even", 780, 580, 20, 20, evenCell},
        {"food, 16 px", 102, 62, 16, 16, foodRed},
        {"ring around the food, cell (5, 3) even", 100, 60, 20, 2, evenCell},
        {"left strip of the food's cell", 100, 62, 2, 16, evenCell},
        {"head, 18 px", 401, 301, 18, 18, headGreen},
        {"ring around the head, cell (20, 15) odd", 400, 300, 20, 1, oddCell},
        {"first body cell, 18 px", 381, 301, 18, 18, bodyGreen},
        {"gap between body cells", 399, 301, 2, 18, Rgb{}},
        {"tail, 18 px", 361, 301, 18, 18, bodyGreen},
    };
    for (const auto& r : regions) {
        SCOPED_TRACE(r.what);
        // Rgb{} marks the one region that spans two backgrounds, which a single uniform() call
        // cannot describe. Pixel 399 is the last column of cell (19, 15), sum 34 and even; pixel
        // 400 is the first of cell (20, 15), sum 35 and odd.
        if (r.color == Rgb{}) {
            // One pixel of each neighbouring cell's background.
            EXPECT_EQ(pic.at(r.x, r.y), evenCell);
            EXPECT_EQ(pic.at(r.x + 1, r.y), oddCell);
            continue;
        }
        EXPECT_TRUE(pic.uniform(r.x, r.y, r.w, r.h, r.color));
    }
}

// A clear ignores the clip rectangle; fills respect it. So whatever lies
// outside the clip after drawing shows whether the window was cleared.
TEST(SnakePicture, NeverClearsTheRenderer) {
    Picture pic(untouched);
    const SDL_Rect clip{100, 100, 200, 150};
    SDL_SetRenderClipRect(pic.renderer, &clip);
    SDL_SetRenderDrawColor(pic.renderer, 0, 0, 255, 255);
    draw(pic.renderer, std::vector<GridPos>{{20, 15}, {19, 15}, {18, 15}}, {5, 3});
    pic.finish();
    // The clip spans x 100 to 299 and y 100 to 249, so these strips above, below and to the left
    // of it must keep the magenta.
    EXPECT_TRUE(pic.uniform(0, 0, 800, 100, untouched));
    EXPECT_TRUE(pic.uniform(0, 350, 800, 250, untouched));
    EXPECT_TRUE(pic.uniform(0, 100, 100, 250, untouched));
    // Without this check a draw that painted nothing at all would pass.
    EXPECT_EQ(pic.at(100, 100), evenCell);  // cell (5, 5), inside the clip
}

TEST(FillCell, FillsExactlyTheInsetSquareOpaquely) {
    const struct {
        GridPos cell;
        std::int64_t inset;
        // Worked out by hand as 20 * cell + inset and 20 - 2 * inset: cell (39, 0) with inset 1
        // gives left 781, top 1, side 18.
        int left, top, side;
    } cases[] = {
        {{0, 0}, 0, 0, 0, 20},    {{39, 29}, 0, 780, 580, 20}, {{20, 15}, 1, 401, 301, 18},
        {{5, 3}, 2, 102, 62, 16}, {{39, 0}, 1, 781, 1, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.cell) + " inset " + std::to_string(c.inset));
        Picture pic(untouched);
        // A translucent colour would blend with the magenta underneath.
        SDL_SetRenderDrawBlendMode(pic.renderer, SDL_BLENDMODE_BLEND);
        fillCell(pic.renderer, c.cell, c.inset, Rgb{12, 200, 34});
        pic.finish();
        EXPECT_TRUE(pic.uniform(c.left, c.top, c.side, c.side, Rgb{12, 200, 34}));
        // The uniform check proves the square is filled; this count proves that nothing spilled
        // past it.
        int outside = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                const bool in = x >= c.left && x < c.left + c.side && y >= c.top && y < c.top + c.side;
                outside += !in && !(pic.at(x, y) == untouched) ? 1 : 0;
            }
        }
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
