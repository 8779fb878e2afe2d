// SPDX-License-Identifier: Zlib
// wormtrail: the snake game. Arrow keys steer; after game over Return, Space
// or R start a new game; Escape quits.
#include <SDL3/SDL.h>

#include <cstdint>

#include "shell/app_shell.h"
#include "shell/frame_loop.h"
#include "shell/key_presses.h"
#include "shell/random_source.h"
#include "wormtrail/controls.h"
#include "wormtrail/rules.h"
#include "wormtrail/view.h"

namespace {

constexpr const char* caption = "Wormtrail";

}  // namespace

int main() {
    shell::AppWindow app = shell::openAppWindow(caption);
    shell::randomize();
    wormtrail::SnakeState game;
    wormtrail::resetGame(game.snake, game.dir, game.nextDir, game.food, game.score, game.gameOver);
    std::int64_t lastStepMs = shell::nowMs();
    // The caption stays the title until the first step.

    shell::KeyPresses presses;
    const auto onEvent = [&](const SDL_Event& event) {
        const bool isFreshPress = shell::followInput(presses, shell::inputEventOf(event));
        if (event.type == SDL_EVENT_KEY_DOWN) {
            wormtrail::handleKey(game, event.key.key, !isFreshPress, app.window);
        }
    };
    const auto update = [&] { wormtrail::updateStep(game, lastStepMs, app.window); };
    const auto draw = [&] { wormtrail::draw(app.renderer, game.snake, game.food); };
    shell::runFrameLoop(app, onEvent, update, draw);

    shell::closeAppWindow(app);
    return 0;
}
