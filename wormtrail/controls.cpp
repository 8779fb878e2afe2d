#include "controls.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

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
constexpr std::array<SDL_Keycode, 3> RestartKeys = {SDLK_RETURN, SDLK_SPACE, SDLK_R};

constexpr std::string_view titlePrefix = "Wormtrail - Score: ";
constexpr std::string_view gameOverSuffix = " - Game Over (R to restart)";

}  // namespace

std::int64_t stepIntervalMs(std::int64_t score) {
    return std::max(fastestStepMs, slowestStepMs - stepSpeedupPerFoodMs * score);
}

bool handleKey(SnakeState& game, SDL_Keycode key) {
    for (const ArrowKey& arrow : ArrowKeys) {
        if (arrow.key == key) {
            if (!opposite(game.dir, arrow.dir)) {
                game.nextDir = arrow.dir;
            }
            return false;
        }
    }
    const bool restartKey = std::find(RestartKeys.begin(), RestartKeys.end(), key) != RestartKeys.end();
    if (restartKey && game.gameOver) {
        resetGame(game.snake, game.dir, game.nextDir, game.food, game.score, game.gameOver);
        return true;
    }
    return false;
}

bool stepIfDue(SnakeState& game, std::int64_t& lastStepMs, std::int64_t nowMs) {
    if (game.gameOver || nowMs - lastStepMs < stepIntervalMs(game.score)) {
        return false;
    }
    game.dir = game.nextDir;
    step(game.snake, game.dir, game.food, game.score, game.gameOver);
    lastStepMs = nowMs;
    return true;
}

const char* formatTitle(TitleText& text, std::int64_t score, bool gameOver) {
    char* out = std::copy(titlePrefix.begin(), titlePrefix.end(), text.data());
    out = std::to_chars(out, text.data() + text.size(), score).ptr;
    if (gameOver) {
        out = std::copy(gameOverSuffix.begin(), gameOverSuffix.end(), out);
    }
    *out = '\0';
    return text.data();
}
