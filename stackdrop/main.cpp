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
    PlayState state;
    resetGame(state);
    updateTitle(app.window, state);
    auto lastStepMs = static_cast<std::int64_t>(SDL_GetTicks());

    runFrameLoop(
        app,
        [&](const SDL_Event& event) {
            if (event.type == SDL_EVENT_KEY_DOWN) {
                handleKey(state, event.key.key, app.window);
            }
        },
        [&] { updateGravity(state, lastStepMs, app.window); }, [&] { draw(app.renderer, state); });

    closeAppWindow(app);
    return 0;
}
