// SPDX-License-Identifier: Zlib
// Rules of the snake game: the game state, a fresh game, one step on a grid
// whose edges wrap around, self-collision, eating and growth, placing the food
// on a free cell, and the status text of the window title.
// Nothing here draws, reads the clock or the keyboard, or calls SDL (the build
// allows no SDL here); the only outside service is the process-wide random
// source, which spawnFood draws from.
//
//   gridColumns, gridRows, gridCells, dirRight..dirUp    the grid
//   SnakeState                                           the one game record
//   resetGame, step, spawnFood, opposite, addPos         the rules
//   titleString                                          status text
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "shell/grid_pos.h"
#include "shell/title_text.h"

namespace wormtrail {

using shell::GridPos;

inline constexpr std::int64_t gridColumns = 40;
inline constexpr std::int64_t gridRows = 30;
inline constexpr std::int64_t gridCells = gridColumns * gridRows;  // also the longest possible body

inline constexpr GridPos dirRight{1, 0};
inline constexpr GridPos dirLeft{-1, 0};
inline constexpr GridPos dirDown{0, 1};
inline constexpr GridPos dirUp{0, -1};

// One game. Invariants: the body is never empty, its length is score + 3, its
// cells are pairwise distinct and inside the grid, and food is inside the grid
// and off the body, except once a body has filled the grid (see step).
struct SnakeState {
    std::vector<GridPos> snake;  // the body, head first; storage for the whole grid is reserved by resetGame
    GridPos dir;                 // direction of the most recent step
    GridPos nextDir;             // direction the next step will take
    GridPos food;                // the single food item
    std::int64_t score = 0;      // foods eaten in this game
    bool gameOver = false;       // ended by self-collision or by filling the grid
};

// Starts a fresh game: body (20, 15), (19, 15), (18, 15) moving right, score 0,
// food spawned over the new body. Reserves room for a body covering the grid
// once, so that growing never reallocates; a later reset reuses that storage.
void resetGame(std::vector<GridPos>& snake, GridPos& dir, GridPos& nextDir, GridPos& food, std::int64_t& score,
               bool& gameOver);

// Moves the snake one cell in `dir`, wrapping at the edges. A new head on any
// body cell but the tail sets gameOver and changes nothing else. On the food
// the body grows by one and the score rises; when the body then covers the
// whole grid there is no free cell left, so the game is won and over and the
// food stays on the cell just eaten, under the head. Never reads or clears
// gameOver: call it only while the game runs.
void step(std::vector<GridPos>& snake, GridPos dir, GridPos& food, std::int64_t& score, bool& gameOver);

// A random cell off the body: the column from rand(39), then the row from
// rand(29), both drawn again while the cell is on the body. A body that
// covers the grid has no such cell; then it draws nothing and returns the head.
GridPos spawnFood(std::span<const GridPos> snake);

// True when the two directions point exactly against each other.
bool opposite(GridPos a, GridPos b);

// Component-wise sum, not wrapped.
GridPos addPos(GridPos a, GridPos b);

// "Wormtrail - Score: <score>", and " - Game Over (R to restart)" after it
// once the game is over.
shell::TitleText titleString(const SnakeState& game);

}  // namespace wormtrail
