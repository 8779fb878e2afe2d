// stackdrop: the falling-block game. Opens the window, seeds the random
// source, starts a game and runs the shared frame loop until a quit rule.
#include <SDL3/SDL.h>

#include <cstdint>

#include "shell/app_shell.h"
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

    const auto onEvent = [&](const SDL_Event& event) {
        if (event.type == SDL_EVENT_KEY_DOWN) {
            stackdrop::handleKey(game, event.key.key, event.key.repeat, app.window);
        }
    };
    const auto update = [&] { stackdrop::updateGravity(game, lastStepMs, app.window); };
    const auto draw = [&] { stackdrop::draw(app.renderer, game); };
    shell::runFrameLoop(app, onEvent, update, draw);

    shell::closeAppWindow(app);
    return 0;
}
