// SPDX-License-Identifier: Zlib
#include "stackdrop/rules.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "shell/random_source.h"

namespace stackdrop {

namespace {

bool insideWell(GridPos cell) {
    return cell.x >= 0 && cell.x < wellColumns && cell.y >= 0 && cell.y < wellRows;
}

// Neither overload checks bounds, and a negative coordinate would become a huge index, so callers
// test the cell first.
std::int64_t& boardAt(Board& board, GridPos cell) {
    return board[static_cast<std::size_t>(cell.y)][static_cast<std::size_t>(cell.x)];
}

std::int64_t boardAt(const Board& board, GridPos cell) {
    return board[static_cast<std::size_t>(cell.y)][static_cast<std::size_t>(cell.x)];
}

bool rowIsFull(const std::array<std::int64_t, wellColumns>& row) {
    return std::none_of(row.begin(), row.end(), [](std::int64_t cell) { return cell == 0; });
}

}  // namespace

bool collides(const PlayState& s, PieceKind kind, std::int64_t col, std::int64_t row, std::int64_t rot) {
    const auto blocked = [&s](GridPos cell) {
        // The sides come first, so a cell beside the well collides even above it.
        if (cell.x < 0 || cell.x >= wellColumns || cell.y >= wellRows) {
            return true;
        }
        // Cells above the well are never looked up: nothing is locked there.
        return cell.y >= 0 && boardAt(s.board, cell) != 0;
    };
    // Not std::ranges::any_of: LLVM 14's libc++, which the web build uses, lacks it.
    const auto cells = cellsOf(kind, col, row, rot);
    return std::any_of(cells.begin(), cells.end(), blocked);
}

bool tryMove(PlayState& s, std::int64_t dx, std::int64_t dy) {
    if (collides(s, s.curKind, s.curCol + dx, s.curRow + dy, s.curRot)) {
        return false;
    }
    s.curCol += dx;
    s.curRow += dy;
    return true;
}

bool tryRotate(PlayState& s, std::int64_t dir) {
    // Adding 4 keeps the left side of % from going negative: from state 0 with dir -1, (0 - 1 + 4)
    // % 4 = 3.
    const std::int64_t to = (s.curRot + dir + 4) % 4;
    for (const GridPos kick : kicksFor(s.curKind, s.curRot, to)) {
        if (!collides(s, s.curKind, s.curCol + kick.x, s.curRow + kick.y, to)) {
            s.curCol += kick.x;
            s.curRow += kick.y;
            s.curRot = to;
            return true;
        }
    }
    return false;
}

// Walks one row at a time, so it stops on the first obstacle and misses gaps beneath it. The walk
// ends because cells at wellRows collide.
std::int64_t ghostRow(const PlayState& s) {
    std::int64_t row = s.curRow;
    while (!collides(s, s.curKind, s.curCol, row + 1, s.curRot)) {
        ++row;
    }
    return row;
}

// Each filling deals every kind once, so a kind can come twice running just where one bag ends and
// the next begins.
PieceKind drawFromBag(PlayState& s) {
    if (s.bag.empty()) {
        s.bag.reserve(pieceKindCount);
        for (std::size_t kind = 0; kind < pieceKindCount; ++kind) {
            s.bag.push_back(static_cast<PieceKind>(kind));
        }
        shell::shuffle(std::span<PieceKind>(s.bag));
    }
    const PieceKind kind = s.bag.back();
    s.bag.pop_back();
    return kind;
}

void spawnNew(PlayState& s) {
    s.curKind = s.nextKind;
    s.nextKind = drawFromBag(s);
    s.curRow = -1;
    s.curRot = 0;
    // Integer division leans left: a box 3 wide gives (10 - 3) / 2 = 3, the same as one 4 wide.
    s.curCol = (wellColumns - BoxSize[kindIndex(s.curKind)]) / 2;
    if (collides(s, s.curKind, s.curCol, s.curRow, s.curRot)) {
        s.gameOver = true;
    }
}

// Cells above the top are lost here without ending the game; the spawn that follows in lockPiece
// decides that.
void stamp(PlayState& s, PieceKind kind, std::int64_t col, std::int64_t row, std::int64_t rot) {
    const auto lockedValue = static_cast<std::int64_t>(kindIndex(kind)) + 1;
    for (const GridPos cell : cellsOf(kind, col, row, rot)) {
        if (insideWell(cell)) {
            boardAt(s.board, cell) = lockedValue;
        }
    }
}

// Scans bottom up. With rows 18 and 19 full, clearing 19 brings the old 18 down into it, so row 19
// is cleared twice before the scan moves on.
std::int64_t clearLines(PlayState& s) {
    std::int64_t count = 0;
    std::size_t row = wellRows - 1;
    while (true) {
        if (rowIsFull(s.board[row])) {
            // The same row is tested again: it now holds the row above it.
            std::move_backward(s.board.begin(), s.board.begin() + static_cast<std::ptrdiff_t>(row),
                               s.board.begin() + static_cast<std::ptrdiff_t>(row) + 1);
            // The shift leaves row 0 as it was. Unless emptied, it would appear twice, and a full
            // row 0 would keep the loop running forever.
            s.board[0].fill(0);
            ++count;
        } else if (row == 0) {
            return count;
        } else {
            --row;
        }
    }
}

void hardDrop(PlayState& s) {
    while (!collides(s, s.curKind, s.curCol, s.curRow + 1, s.curRot)) {
        ++s.curRow;
    }
    lockPiece(s);
}

bool stepDown(PlayState& s) {
    // The lock comes on the first step that fails, not the one that lands the piece, so a resting
    // piece can still be shifted or turned.
    if (collides(s, s.curKind, s.curCol, s.curRow + 1, s.curRot)) {
        lockPiece(s);
        return true;
    }
    ++s.curRow;
    return false;
}

void lockPiece(PlayState& s) {
    // clearLines sees the piece only once it is stamped, and spawnNew must test the well after
    // full rows are gone.
    stamp(s, s.curKind, s.curCol, s.curRow, s.curRot);
    const std::int64_t cleared = clearLines(s);
    if (cleared > 0) {
        s.lines += cleared;
        // Four rows at level 2 give 3 * 1200 = 3600. The level changes afterwards: 9 lines plus 2
        // make 11 / 10 = 1.
        s.score += (s.level + 1) * LineScores[static_cast<std::size_t>(cleared)];
        s.level = s.lines / 10;
    }
    spawnNew(s);
}

void resetGame(PlayState& s) {
    s.board = {};
    s.score = 0;
    s.lines = 0;
    s.level = 0;
    s.gameOver = false;
    s.bag.clear();
    // The preview is filled first because spawnNew takes the falling piece from it. The board and
    // gameOver are reset before that, as spawnNew tests the one and never clears the other.
    s.nextKind = drawFromBag(s);
    spawnNew(s);
}

shell::TitleText titleString(const PlayState& s) {
    shell::TitleText title;
    title.append("Stackdrop - Score: ");
    title.append(s.score);
    if (s.gameOver) {
        title.append(" - Game Over (R to restart)");
    } else {
        title.append(" - Lines: ");
        title.append(s.lines);
        title.append(" - Level: ");
        title.append(s.level);
    }
    return title;
}

}  // namespace stackdrop
