// wormtrail: the snake game. Arrow keys steer; after game over Return, Space
// or R start a new game; Escape quits.
#include <cstdint>

#include "app_shell.h"
#include "controls.h"
#include "random_source.h"
#include "snake_rules.h"
#include "snake_view.h"

namespace {

std::int64_t nowMs() {
    return static_cast<std::int64_t>(SDL_GetTicks());
}

void showTitle(const AppWindow& app, TitleText& text, const SnakeState& game) {
    SDL_SetWindowTitle(app.window, formatTitle(text, game.score, game.gameOver));
}

}  // namespace

int main() {
    AppWindow app = openAppWindow(windowCaption);
    randomize();
    SnakeState game;
    resetGame(game.snake, game.dir, game.nextDir, game.food, game.score, game.gameOver);
    std::int64_t lastStepMs = nowMs();
    // The caption stays the title until the first step.
    TitleText title{};
    runFrameLoop(
        app,
        [&](const SDL_Event& event) {
            if (event.type == SDL_EVENT_KEY_DOWN && handleKey(game, event.key.key)) {
                showTitle(app, title, game);
            }
        },
        [&] {
            if (stepIfDue(game, lastStepMs, nowMs())) {
                showTitle(app, title, game);
            }
        },
        [&] { draw(app.renderer, game.snake, game.food); });
    closeAppWindow(app);
    return 0;
}
