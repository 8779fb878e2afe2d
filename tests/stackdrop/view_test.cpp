// SPDX-License-Identifier: Zlib
// Pictures of the falling-block game, drawn by SDL's software renderer into
// an 800x600 surface and checked pixel by pixel.
#include "stackdrop/view.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "stackdrop/rules.h"
#include "tests/stackdrop/reference.h"
#include "tests/support/picture.h"

namespace {

using namespace stackdrop;
using enum PieceKind;

constexpr std::array<PieceKind, 7> allKinds = {I, O, T, S, Z, J, L};
constexpr Rgb clearRgb{16, 16, 16};
constexpr Rgb floorEven{22, 22, 22};
constexpr Rgb floorOdd{30, 30, 30};
constexpr Rgb borderRgb{90, 90, 90};

// Neighbouring cells differ because one step changes the sum by one: cell (0, 19) has sum 19 and
// is odd, cell (9, 19) has sum 28 and is even.
Rgb floorOf(int col, int row) {
    return (col + row) % 2 == 0 ? floorEven : floorOdd;
}

// The well's square of cell (col, row), shrunk by `inset` on every side.
bool cellIs(const Picture& pic, int col, int row, int inset, Rgb color) {
    // An inset of 1 checks the 28x28 square of a solid cell, an inset of 4 the 22x22 square of a
    // ghost cell. Cell (9, 0) with inset 1 starts at x = 250 + 270 + 1 = 521, y = 1. The rim
    // outside the inset is not looked at, so callers check it separately.
    return pic.uniform(250 + 30 * col + inset, 30 * row + inset, 30 - 2 * inset, 30 - 2 * inset, color);
}

// The defaults cover the whole surface. Callers narrow it to x 250 to 549 for the well, or from
// 552 on for the preview side, when the same colour may appear in both.
int countPixels(const Picture& pic, Rgb color, int x = 0, int y = 0, int w = 800, int h = 600) {
    int n = 0;
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            n += pic.at(xx, yy) == color ? 1 : 0;
        }
    }
    return n;
}

// Every picture drawn through here also checks that drawing leaves the game state as it was.
void drawInto(Picture& pic, const PlayState& s) {
    const PlayState before = s;
    draw(pic.renderer, s);
    pic.finish();
    EXPECT_EQ(s, before);
}

// The well's value for a locked cell of that kind.
std::int64_t locked(PieceKind kind) {
    // The 1 is added because 0 marks an empty cell; without it the kind with index 0 would vanish
    // from the board.
    return static_cast<std::int64_t>(kindIndex(kind)) + 1;
}

std::string kindName(PieceKind kind) {
    // The letters must stand in the order of kindIndex, or the failure traces name the wrong kind.
    return std::string(1, "IOTSZJL"[kindIndex(kind)]);
}

TEST(PlayfieldPicture, EmptyWellIsTheCheckeredFloorBetweenTheSideBarsOnTheClearColour) {
    PlayState s;
    s.gameOver = true;  // no falling piece: only the well and the preview
    s.nextKind = I;
    Picture pic;
    drawInto(pic, s);

    EXPECT_EQ(pic.at(250, 0), floorEven);  // cell (0, 0) is the darker shade
    EXPECT_EQ(pic.at(280, 0), floorOdd);   // cell (1, 0)
    EXPECT_EQ(pic.at(250, 30), floorOdd);  // cell (0, 1)

    // The well is tested first, then the bars, then the preview. The four preview squares start at
    // x = 645, 660, 675 and 690, each 13 pixels wide with a gap of 2: x = 657 gives remainder 12
    // and is coloured, x = 658 gives 13 and is clear.
    const auto expectedAt = [](int x, int y) {
        if (x >= 250 && x < 550) {
            return floorOf((x - 250) / 30, y / 30);
        }
        if (x == 248 || x == 249 || x == 550 || x == 551) {
            return borderRgb;
        }
        if (y >= 80 && y < 93 && x >= 645 && x < 703 && (x - 645) % 15 < 13) {
            return shapeColor(I);
        }
        return clearRgb;
    };
    // Mismatches are summed so that a broken picture gives one failure, not up to 480,000.
    int wrong = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            wrong += pic.at(x, y) == expectedAt(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Each kind's colour as the player sees it, written out here rather than taken
// from the table that draws it.
TEST(PlayfieldPicture, LockedCellsAreInsetSquaresInTheirKindsColour) {
    const struct {
        PieceKind kind;
        Rgb color;
    } kinds[] = {
        {I, {0, 240, 240}}, {O, {240, 240, 0}}, {T, {160, 0, 240}}, {S, {0, 240, 0}},
        {Z, {240, 0, 0}},   {J, {0, 0, 240}},   {L, {240, 160, 0}},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(kindName(k.kind));
        PlayState s;
        s.gameOver = true;
        // The board is indexed row first, so these are the bottom left and top right corners,
        // where an offset or a swap of the axes would show.
        s.board[19][0] = locked(k.kind);
        s.board[0][9] = locked(k.kind);
        Picture pic;
        drawInto(pic, s);
        EXPECT_TRUE(pic.uniform(251, 571, 28, 28, k.color));
        EXPECT_EQ(pic.at(250, 570), floorOdd);  // the one-pixel rim keeps the floor
        EXPECT_EQ(pic.at(279, 599), floorOdd);
        EXPECT_TRUE(cellIs(pic, 9, 0, 1, k.color));
        EXPECT_EQ(countPixels(pic, k.color, 250, 0, 300, 600), 2 * 28 * 28);  // the well alone
    }
}

TEST(PlayfieldPicture, ASpawnedPieceShowsOnlyItsCellsInTheWellAndItsGhostAtTheBottom) {
    PlayState tee;
    tee.curKind = T;
    tee.curCol = 3;
    tee.curRow = -1;
    // The preview must not be purple too, since the purple pixels are counted over the whole
    // picture below.
    tee.nextKind = O;
    Picture pic;
    drawInto(pic, tee);
    const Rgb purple = shapeColor(T);
    for (const int col : {3, 4, 5}) {
        EXPECT_TRUE(cellIs(pic, col, 0, 1, purple)) << "column " << col;
        EXPECT_EQ(pic.at(250 + 30 * col, 0), floorOf(col, 0));
    }
    EXPECT_EQ(countPixels(pic, purple), 3 * 28 * 28);  // the bump at row -1 is not drawn
    const Rgb ghost = GhostColors[kindIndex(T)];
    // In an empty well the T comes to rest with its bump in row 18 and its bar in row 19.
    for (const auto& [col, row] : {std::array{4, 18}, {3, 19}, {4, 19}, {5, 19}}) {
        EXPECT_TRUE(cellIs(pic, col, row, 4, ghost)) << col << ", " << row;
        EXPECT_TRUE(pic.uniform(250 + 30 * col, 30 * row, 30, 4, floorOf(col, row)));
    }
    EXPECT_EQ(countPixels(pic, ghost), 4 * 22 * 22);

    PlayState straight;
    straight.curKind = I;
    straight.curCol = 3;
    straight.curRow = -1;
    Picture picI;
    drawInto(picI, straight);
    // Only the well is counted, as this state leaves the next kind unset and the preview could
    // share the colour.
    EXPECT_EQ(countPixels(picI, shapeColor(I), 250, 0, 300, 600), 4 * 28 * 28);
    for (int col = 3; col <= 6; ++col) {
        EXPECT_TRUE(cellIs(picI, col, 0, 1, shapeColor(I)));
        EXPECT_TRUE(cellIs(picI, col, 19, 4, GhostColors[kindIndex(I)]));
    }
}

TEST(PlayfieldPicture, TheGhostHidesUnderAPieceThatRests) {
    for (const PieceKind kind : allKinds) {
        SCOPED_TRACE(kindName(kind));
        PlayState s;
        s.curKind = kind;
        s.curCol = 3;
        s.curRot = 1;
        s.curRow = 0;
        s.board[19].fill(locked(J));
        // The ghost's row is worked out from the kind, column, rotation and board, so all of them
        // are set before this line.
        s.curRow = ghostRow(s);
        Picture pic;
        drawInto(pic, s);
        // The ghost now shares the piece's cells, and its 22-pixel squares fit inside the 28-pixel
        // ones. A ghost painted over the piece would leave pixels here.
        EXPECT_EQ(countPixels(pic, GhostColors[kindIndex(kind)], 250, 0, 300, 600), 0);
        for (const GridPos cell : cellsOf(kind, s.curCol, s.curRow, s.curRot)) {
            EXPECT_TRUE(cellIs(pic, static_cast<int>(cell.x), static_cast<int>(cell.y), 1, shapeColor(kind)));
        }
    }
}

TEST(PlayfieldPicture, PreviewOfEveryKind) {
    for (const PieceKind kind : allKinds) {
        SCOPED_TRACE(kindName(kind));
        PlayState s;
        s.gameOver = true;
        s.nextKind = kind;
        Picture pic;
        drawInto(pic, s);
        const Rgb color = shapeColor(kind);
        for (const auto& [x, y] : PreviewSquares[kindIndex(kind)].squares) {
            EXPECT_TRUE(pic.uniform(x, y, 13, 13, color)) << x << ", " << y;
            // This pixel lies just past the square's lower right corner, so a square drawn too
            // large fails.
            EXPECT_EQ(pic.at(x + 13, y + 13), clearRgb);
        }
        EXPECT_EQ(countPixels(pic, color, 552, 0, 248, 600), 4 * 13 * 13);
    }
}

TEST(PlayfieldPicture, GameOverDrawsNeitherTheFallingPieceNorItsGhost) {
    PlayState s;
    for (std::size_t row = 1; row < 20; ++row) {
        s.board[row].fill(locked(Z));
        // The gap moves with the row, so no row is full: row 13 is open at column 3. Nineteen rows
        // of 9 cells and the single one in row 0 make the 172 counted below.
        s.board[row][row % 10] = 0;
    }
    s.board[0][4] = locked(Z);
    s.curKind = T;  // the piece that did not fit, overlapping the stack
    s.curCol = 3;
    s.curRow = -1;
    s.nextKind = J;
    s.gameOver = true;
    Picture pic;
    drawInto(pic, s);
    EXPECT_EQ(countPixels(pic, shapeColor(T)), 0);
    EXPECT_EQ(countPixels(pic, GhostColors[kindIndex(T)]), 0);
    EXPECT_EQ(countPixels(pic, shapeColor(Z), 250, 0, 300, 600), (19 * 9 + 1) * 28 * 28);
    EXPECT_EQ(countPixels(pic, shapeColor(J), 552, 0, 248, 600), 4 * 13 * 13);

    s.gameOver = false;  // the same state while playing shows the piece over the stack
    Picture playing;
    drawInto(playing, s);
    // Cell (4, 0) holds both a locked Z and part of the T, so the T's colour shows that the piece
    // is drawn after the board.
    EXPECT_TRUE(cellIs(playing, 4, 0, 1, shapeColor(T)));
}

}  // namespace
