// SPDX-License-Identifier: Zlib
// stackdrop: the falling-block game. Opens the window, seeds the random
// source, starts a game and runs the shared frame loop until a quit rule.
#include <SDL3/SDL.h>

#include <cstdint>

#include "shell/app_shell.h"
#include "shell/frame_loop.h"
#include "shell/key_presses.h"
#include "shell/random_source.h"
#include "stackdrop/controls.h"
#include "stackdrop/rules.h"
#include "stackdrop/view.h"

namespace {

constexpr const char* caption = "Stackdrop";

}  // namespace

int main() {
    shell::AppWindow app = shell::openAppWindow(caption);
    shell::randomize();
    stackdrop::PlayState game;
    stackdrop::resetGame(game);
    stackdrop::updateTitle(app.window, game);
    std::int64_t lastStepMs = shell::nowMs();

    shell::KeyPresses presses;
    const auto onEvent = [&](const SDL_Event& event) {
        const bool isFreshPress = shell::followInput(presses, shell::inputEventOf(event));
        if (event.type == SDL_EVENT_KEY_DOWN) {
            stackdrop::handleKey(game, event.key.key, !isFreshPress, app.window);
        }
    };
    const auto update = [&] { stackdrop::updateGravity(game, lastStepMs, app.window); };
    const auto draw = [&] { stackdrop::draw(app.renderer, game); };
    shell::runFrameLoop(app, onEvent, update, draw);

    shell::closeAppWindow(app);
    return 0;
}
