// SPDX-License-Identifier: Zlib
// tilepane: shows a fixed checkerboard until closed.
#include <SDL3/SDL.h>

#include "shell/app_shell.h"
#include "shell/frame_loop.h"
#include "tilepane/view.h"

namespace {

constexpr const char* caption = "Tilepane";

}  // namespace

int main() {
    shell::AppWindow app = shell::openAppWindow(caption);

    // The board never changes, so the loop gets an event handler and an update that do nothing.
    const auto ignoreEvent = [](const SDL_Event&) {};
    const auto noUpdate = [] {};
    // Captures app by reference, so app must stay open until the loop has returned.
    const auto draw = [&app] { tilepane::drawCheckerboard(app.renderer); };
    shell::runFrameLoop(app, ignoreEvent, noUpdate, draw);

    shell::closeAppWindow(app);
    return 0;
}
