// SPDX-License-Identifier: Zlib
#include "stackdrop/controls.h"

#include <algorithm>

#include "shell/app_shell.h"

namespace stackdrop {

namespace {

constexpr std::int64_t level0GravityMs = 700;
constexpr std::int64_t gravityStepPerLevelMs = 60;
constexpr std::int64_t fastestGravityMs = 80;

bool isRestartKey(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_R || key == SDLK_SPACE;
}

}  // namespace

void updateTitle(SDL_Window* window, const PlayState& s) {
    shell::setTitle(window, titleString(s));
}

void handleKey(PlayState& s, SDL_Keycode key, bool isHeld, SDL_Window* window) {
    if (s.gameOver) {
        // The fresh-press test applies only here; during play a held key acts on each key-down it
        // sends.
        if (!isHeld && isRestartKey(key)) {
            resetGame(s);
            updateTitle(window, s);
        }
        // Leaves for every key once the game is over, so the Space that restarts does not also
        // hard-drop the new game's first piece.
        return;
    }
    switch (key) {
        case SDLK_SPACE:
            hardDrop(s);
            updateTitle(window, s);
            break;
        case SDLK_UP:
        case SDLK_X:
            tryRotate(s, 1);
            break;
        case SDLK_Z:
            tryRotate(s, -1);
            break;
        case SDLK_RIGHT:
            tryMove(s, 1, 0);
            break;
        case SDLK_LEFT:
            tryMove(s, -1, 0);
            break;
        case SDLK_DOWN:
            // Rows grow downwards, so +1 is one row down. The gravity timer is out of reach here,
            // so a timed step can follow at once.
            tryMove(s, 0, 1);
            break;
        default:
            break;
    }
}

std::int64_t gravityIntervalMs(std::int64_t level) {
    // Level 10 gives 700 - 600 = 100 ms; level 11 would give 40 and is raised to 80.
    return std::max(level0GravityMs - gravityStepPerLevelMs * level, fastestGravityMs);
}

void runGravity(PlayState& s, std::int64_t& lastStepMs, std::int64_t nowMs, SDL_Window* window) {
    // The interval is that of the level before the step. At level 0 with the last step at 1000, a
    // frame at 1699 waits and one at 1700 steps.
    if (nowMs - lastStepMs >= gravityIntervalMs(s.level)) {
        stepDown(s);
        updateTitle(window, s);
        lastStepMs = nowMs;
    }
}

void updateGravity(PlayState& s, std::int64_t& lastStepMs, SDL_Window* window) {
    // runGravity does not check for the end itself, so this test must come first.
    if (!s.gameOver) {
        runGravity(s, lastStepMs, shell::nowMs(), window);
    }
}

}  // namespace stackdrop
