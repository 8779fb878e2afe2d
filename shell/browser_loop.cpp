// SPDX-License-Identifier: Zlib
#include "shell/browser_loop.h"

#include <emscripten/emscripten.h>

#include "shell/app_shell.h"

namespace shell {

namespace {

struct BrowserLoop {
    AppWindow* app;
    bool (*frame)(void*);
    void* context;
};

void runOneFrame(void* arg) {
    auto& loop = *static_cast<BrowserLoop*>(arg);
    if (loop.frame(loop.context)) {
        return;
    }
    emscripten_cancel_main_loop();
    closeAppWindow(*loop.app);
    emscripten_force_exit(0);
}

}  // namespace

void runBrowserFrames(AppWindow& app, bool (*frame)(void* context), void* context) {
    BrowserLoop loop{&app, frame, context};
    // A frame rate of 0 runs on requestAnimationFrame; simulating an infinite
    // loop leaves this stack frame, and so `loop`, in place for the callbacks.
    emscripten_set_main_loop_arg(runOneFrame, &loop, 0, true);
}

}  // namespace shell
