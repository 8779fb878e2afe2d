// stackdrop: the falling-block game. Opens the window, seeds the random
// source, starts a game and runs the shared frame loop until a quit rule.
#include <cstdint>

#include "app_shell.h"
#include "controls.h"
#include "play_state.h"
#include "playfield.h"
#include "random_source.h"

int main() {
    AppWindow app = openAppWindow("Stackdrop");
    randomize();
    PlayState game;
    resetGame(game);
    updateTitle(app.window, game);
    auto lastStepMs = static_cast<std::int64_t>(SDL_GetTicks());

    runFrameLoop(
        app,
        [&](const SDL_Event& event) {
            if (event.type == SDL_EVENT_KEY_DOWN) {
                handleKey(game, event.key.key, app.window);
            }
        },
        [&] { updateGravity(game, lastStepMs, app.window); }, [&] { draw(app.renderer, game); });

    closeAppWindow(app);
    return 0;
}
