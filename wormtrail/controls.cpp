// SPDX-License-Identifier: Zlib
#include "wormtrail/controls.h"

#include <algorithm>
#include <array>

#include "shell/app_shell.h"

namespace wormtrail {

namespace {

constexpr std::int64_t slowestStepMs = 140;
constexpr std::int64_t stepSpeedupPerFoodMs = 4;
constexpr std::int64_t fastestStepMs = 60;

struct ArrowKey {
    SDL_Keycode key;
    GridPos dir;
};

constexpr std::array<ArrowKey, 4> ArrowKeys = {{
    {SDLK_UP, dirUp},
    {SDLK_DOWN, dirDown},
    {SDLK_LEFT, dirLeft},
    {SDLK_RIGHT, dirRight},
}};

// Only the main keyboard's Return restarts; the keypad's Enter is another key.
bool isRestartKey(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_SPACE || key == SDLK_R;
}

}  // namespace

void updateTitle(SDL_Window* window, const SnakeState& game) {
    shell::setTitle(window, titleString(game));
}

void handleKey(SnakeState& game, SDL_Keycode key, bool isHeld, SDL_Window* window) {
    for (const ArrowKey& arrow : ArrowKeys) {
        if (arrow.key == key) {
            // Moving right, Up then Left before the next step leaves nextDir at Up: Left is still
            // checked against the right-hand dir, so the snake cannot turn back into its neck.
            if (!opposite(game.dir, arrow.dir)) {
                game.nextDir = arrow.dir;
            }
            return;
        }
    }
    if (game.gameOver && !isHeld && isRestartKey(key)) {
        // lastStepMs is not reset here, so the new game may step in this same frame if the old
        // game's last step is at least 140 ms old.
        resetGame(game.snake, game.dir, game.nextDir, game.food, game.score, game.gameOver);
        updateTitle(window, game);
    }
}

std::int64_t stepIntervalMs(std::int64_t score) {
    // Score 5 gives 120 ms; from score 20 on, 140 - 80 = 60, the floor holds.
    return std::max(fastestStepMs, slowestStepMs - stepSpeedupPerFoodMs * score);
}

void runStep(SnakeState& game, std::int64_t& lastStepMs, std::int64_t nowMs, SDL_Window* window) {
    if (game.gameOver || nowMs - lastStepMs < stepIntervalMs(game.score)) {
        return;
    }
    // Must precede step(), which moves along dir; handleKey then judges reversals by the direction
    // really taken.
    game.dir = game.nextDir;
    step(game.snake, game.dir, game.food, game.score, game.gameOver);
    updateTitle(window, game);
    lastStepMs = nowMs;
}

void updateStep(SnakeState& game, std::int64_t& lastStepMs, SDL_Window* window) {
    runStep(game, lastStepMs, shell::nowMs(), window);
}

}  // namespace wormtrail
