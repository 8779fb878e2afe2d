// SPDX-License-Identifier: Zlib
#include "wormtrail/rules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

#include "shell/random_source.h"

namespace wormtrail {

namespace {

constexpr std::array<GridPos, 3> StartBody = {{
    {20, 15},  // head
    {19, 15},
    {18, 15},  // tail
}};

// Remainder of truncating division, shifted into 0..size-1: the floor modulo.
std::int64_t wrap(std::int64_t value, std::int64_t size) {
    return ((value % size) + size) % size;
}

bool onBody(std::span<const GridPos> cells, GridPos cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

void resetGame(std::vector<GridPos>& snake, GridPos& dir, GridPos& nextDir, GridPos& food, std::int64_t& score,
               bool& gameOver) {
    snake.reserve(static_cast<std::size_t>(gridCells));
    snake.assign(StartBody.begin(), StartBody.end());
    dir = dirRight;
    nextDir = dirRight;
    score = 0;
    gameOver = false;
    food = spawnFood(snake);
}

void step(std::vector<GridPos>& snake, GridPos dir, GridPos& food, std::int64_t& score, bool& gameOver) {
    const GridPos moved = addPos(snake.front(), dir);
    const GridPos head{wrap(moved.x, gridColumns), wrap(moved.y, gridRows)};
    // The tail leaves its cell in this same step, so running onto it is safe.
    if (onBody(std::span(snake).first(snake.size() - 1), head)) {
        gameOver = true;
        return;
    }
    snake.insert(snake.begin(), head);
    if (head == food) {
        ++score;
        // No free cell is left to search for: the game is won, and the food
        // stays on the cell just eaten.
        if (std::ssize(snake) >= gridCells) {
            gameOver = true;
            return;
        }
        food = spawnFood(snake);
        return;
    }
    snake.pop_back();
}

GridPos spawnFood(std::span<const GridPos> snake) {
    if (std::ssize(snake) >= gridCells) {
        return snake.front();
    }
    GridPos cell;
    do {
        cell.x = shell::rand(gridColumns - 1);
        cell.y = shell::rand(gridRows - 1);
    } while (onBody(snake, cell));
    return cell;
}

bool opposite(GridPos a, GridPos b) {
    return a.x + b.x == 0 && a.y + b.y == 0;
}

GridPos addPos(GridPos a, GridPos b) {
    return {a.x + b.x, a.y + b.y};
}

shell::TitleText titleString(const SnakeState& game) {
    shell::TitleText title;
    title.append("Wormtrail - Score: ");
    title.append(game.score);
    if (game.gameOver) {
        title.append(" - Game Over (R to restart)");
    }
    return title;
}

}  // namespace wormtrail
