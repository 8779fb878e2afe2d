// The application shell shared by the three programs: start-up of SDL with one
// 800x600 window and its renderer, the quit rule, the frame loop and teardown.
// A start-up failure prints one line on standard output and exits with status 1.
#pragma once

#include <SDL3/SDL.h>

#if defined(__EMSCRIPTEN__)
#include "browser_loop.h"
#endif

// The program's window and renderer, from openAppWindow to closeAppWindow.
// Exactly one exists per program; it is never copied.
struct AppWindow {
    SDL_Window* window;      // never null; 800x600, no window flags
    SDL_Renderer* renderer;  // never null; SDL's default driver

    AppWindow(SDL_Window* w, SDL_Renderer* r) : window(w), renderer(r) {}
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;
};

constexpr int windowWidthPx = 800;
constexpr int windowHeightPx = 600;

// Starts SDL video, the window (titled `caption`) and the renderer. Returns only
// on success; on failure prints "<step> failed: <SDL error>" on standard output,
// undoes what was started and exits with status 1.
AppWindow openAppWindow(const char* caption);

// True for a quit event, a close request of any window, or an Escape key-down
// (whatever the modifiers, repeats included).
bool isQuitEvent(const SDL_Event& event);

// Destroys the renderer, then the window, then shuts SDL down.
void closeAppWindow(AppWindow& app);

// One frame of the loop: zero the event record, poll every queued event (quit
// events clear the running flag, all others go to onEvent, also after the flag
// was cleared), then update(), draw(), present. Returns the running flag, false
// once a quit rule was met. Never sleeps or waits.
template <typename OnEvent, typename Update, typename Draw>
bool runFrame(const AppWindow& app, OnEvent& onEvent, Update& update, Draw& draw) {
    SDL_Event event;
    SDL_zero(event);
    bool running = true;
    while (SDL_PollEvent(&event)) {
        if (isQuitEvent(event)) {
            running = false;
        } else {
            onEvent(event);
        }
    }
    update();
    draw();
    SDL_RenderPresent(app.renderer);
    return running;
}

// Runs frames until one ends with a quit rule met. In a web page the browser
// runs each frame from its animation frames instead, and the program ends there
// (runBrowserFrames): the code after this call is then never reached.
template <typename OnEvent, typename Update, typename Draw>
void runFrameLoop(AppWindow& app, OnEvent&& onEvent, Update&& update, Draw&& draw) {
#if defined(__EMSCRIPTEN__)
    auto frame = [&] { return runFrame(app, onEvent, update, draw); };
    runBrowserFrames(
        app, [](void* f) { return (*static_cast<decltype(frame)*>(f))(); }, &frame);
#else
    while (runFrame(app, onEvent, update, draw)) {
    }
#endif
}
