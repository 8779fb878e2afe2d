// SPDX-License-Identifier: Zlib
// With SDL (library shell_app).
// The frame loop of the three programs, over the window of shell/app_shell.h:
// on the desktop a plain loop, in a web page the browser's animation frames
// (shell/browser_loop.h), each running the same frame.
//
//   runFrame        one frame: events with the quit rule, update, draw, present
//   runFrameLoop    frames until a quit rule is met
#pragma once

#include <SDL3/SDL.h>

#include "shell/app_shell.h"

#if defined(__EMSCRIPTEN__)
#include "shell/browser_loop.h"
#endif

namespace shell {

// One frame: zero the event record, poll every queued event (a quit event
// makes this frame the last; every other event goes to onEvent, those queued
// after a quit too), then update(), draw(), present. False when this frame met
// a quit rule. The loop below calls it; a host that drives frames itself can
// call it once per frame. draw() goes straight into the window when its output
// is 800x600, and otherwise into the picture, which is then scaled into the
// window; draw() covers all 800x600 pixels either way, so a switch between the
// two leaves nothing of an earlier frame. The window is the renderer's target
// while events are polled: SDL 3.2 fits the window's view to a new window size
// as the event comes, and with the picture as the target it takes the
// picture's size for the window's.
template <typename OnEvent, typename Update, typename Draw>
bool runFrame(const AppWindow& app, OnEvent&& onEvent, Update&& update, Draw&& draw) {
    bool running = true;
    SDL_Event event;
    SDL_zero(event);
    while (SDL_PollEvent(&event)) {
        if (isQuitEvent(event)) {
            running = false;
        } else {
            onEvent(event);
        }
    }
    update();
    if (outputIsPictureSize(app)) {
        draw();
        SDL_RenderPresent(app.renderer);
    } else {
        SDL_SetRenderTarget(app.renderer, app.picture);
        draw();
        presentPicture(app);
    }
    return running;
}

// Runs frames until one ends with a quit rule met. Never sleeps or waits. In a
// web page the browser runs each frame from its animation frames instead, and
// the program ends there (runBrowserFrames): the code after this call is then
// never reached.
template <typename OnEvent, typename Update, typename Draw>
void runFrameLoop(AppWindow& app, OnEvent&& onEvent, Update&& update, Draw&& draw) {
#if defined(__EMSCRIPTEN__)
    auto frame = [&] { return runFrame(app, onEvent, update, draw); };
    bool (*const runOne)(void*) = [](void* f) { return (*static_cast<decltype(frame)*>(f))(); };
    runBrowserFrames(app, runOne, &frame);
#else
    bool running = true;
    while (running) {
        running = runFrame(app, onEvent, update, draw);
    }
#endif
}

}  // namespace shell
