// SPDX-License-Identifier: Zlib
// Rules of the falling-block game: the well, the falling piece, the bag of
// seven, locking, scoring and the status text of the window title.
// Nothing here draws, reads the clock or the keyboard, or calls SDL (the build
// allows no SDL here); the one outside service is the process-wide random
// source, for shuffling the bag.
//
//   wellColumns, wellRows, Board, LineScores           the well and the points
//   PlayState                                          the one game record
//   collides, tryMove, tryRotate, ghostRow             motion
//   drawFromBag, spawnNew, stamp, clearLines,          supply, locking
//   hardDrop, stepDown, lockPiece, resetGame           and scoring
//   titleString                                        status text
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "shell/title_text.h"
#include "stackdrop/pieces.h"

namespace stackdrop {

inline constexpr std::int64_t wellColumns = 10;
inline constexpr std::int64_t wellRows = 20;

// [row][column], row 0 at the top; 0 is empty, kind value + 1 a locked cell.
using Board = std::array<std::array<std::int64_t, wellColumns>, wellRows>;

// Points for the rows cleared by one lock, times (level + 1); entry 0 unused.
inline constexpr std::array<std::int64_t, 5> LineScores = {0, 40, 100, 300, 1200};

// The whole game. Invariant outside game over: the falling piece lies within
// columns 0..9 and above row 20 and overlaps no locked cell (rows above the
// well are allowed). At game over the piece that did not fit stays as it is.
struct PlayState {
    Board board{};                      // the well; the falling piece is not in it
    PieceKind curKind = PieceKind::I;   // falling piece: kind,
    std::int64_t curCol = 0;            //   well column of its box's left edge,
    std::int64_t curRow = 0;            //   well row of its box's top edge (-1 at spawn),
    std::int64_t curRot = 0;            //   rotation state 0..3
    PieceKind nextKind = PieceKind::I;  // the preview; falls at the next spawn
    std::vector<PieceKind> bag;         // 0..7 upcoming kinds, drawn from the back
    std::int64_t score = 0;             // points
    std::int64_t lines = 0;             // rows cleared in this game
    std::int64_t level = 0;             // lines / 10 as of the last clearing lock
    bool gameOver = false;              // set when a new piece does not fit

    bool operator==(const PlayState&) const = default;
};

// Whether that piece would leave the well's sides or bottom or overlap a
// locked cell. Cells above the well collide only by lying beside it.
bool collides(const PlayState& s, PieceKind kind, std::int64_t col, std::int64_t row, std::int64_t rot);

// Shifts the falling piece by (dx, dy) if it fits there; (0, +1) is the soft
// drop, which never locks. True if it moved.
bool tryMove(PlayState& s, std::int64_t dx, std::int64_t dy);

// Turns the falling piece a quarter clockwise (dir +1) or counter-clockwise
// (dir -1), keeping the first kick offset that fits. True if it turned.
bool tryRotate(PlayState& s, std::int64_t dir);

// The lowest box row the falling piece reaches by falling straight down.
std::int64_t ghostRow(const PlayState& s);

// The next kind; an empty bag is first refilled with all seven kinds in
// order and shuffled. Allocates only the first time the bag is filled.
PieceKind drawFromBag(PlayState& s);

// Makes nextKind the falling piece at its entry place (row -1, rotation 0,
// centred), draws a new nextKind, and sets gameOver if the piece does not fit.
void spawnNew(PlayState& s);

// Writes a piece's cells into the well; cells outside it are dropped.
void stamp(PlayState& s, PieceKind kind, std::int64_t col, std::int64_t row, std::int64_t rot);

// Removes every full row, moving the rows above down; returns how many.
std::int64_t clearLines(PlayState& s);

// Drops the falling piece as far as it fits, then locks it. Not while over.
void hardDrop(PlayState& s);

// The gravity step: one row down if that fits, otherwise a lock (then true).
// Not while over.
bool stepDown(PlayState& s);

// Ends the falling piece: stamp, clear full rows, score them at the level
// from before the lock, then spawn the next piece.
void lockPiece(PlayState& s);

// A new game: empty well, zero counters, fresh bag; the first two draws
// become the falling piece and the preview.
void resetGame(PlayState& s);

// "Stackdrop - Score: S - Lines: N - Level: L" while playing,
// "Stackdrop - Score: S - Game Over (R to restart)" once over.
shell::TitleText titleString(const PlayState& s);

}  // namespace stackdrop
