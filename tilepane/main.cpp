// tilepane: shows a fixed checkerboard until closed.
#include "app_shell.h"
#include "checkerboard.h"

int main() {
    AppWindow app = openAppWindow("Tilepane");
    runFrameLoop(
        app, [](const SDL_Event&) {}, [] {}, [&app] { drawCheckerboard(app.renderer); });
    closeAppWindow(app);
    return 0;
}
