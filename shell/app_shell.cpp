#include "shell/app_shell.h"

#include <cstdio>
#include <cstdlib>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace shell {

namespace {

// Resizable, so that the window manager can give the window any size (SDL
// 3.2 loses track of a fixed-size X11 window's real size after fullscreen);
// the logical presentation scales the 800x600 picture into it, letterboxed.
constexpr SDL_WindowFlags windowFlags = SDL_WINDOW_RESIZABLE;

// A program started with standard input, output or error closed would give
// that number to the display connection, and a failure line would then go
// into the display's protocol stream. /dev/null takes the number instead;
// opening it takes the lowest free number, the one being checked.
void reopenClosedStandardStreams() {
#if !defined(_WIN32)
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF && open("/dev/null", O_RDWR) == -1) {
            return;  // without /dev/null the streams stay as they were started
        }
    }
#endif
}

// The error text is read before any other SDL call can replace it, and the line
// is flushed before clean-up so it survives whatever the clean-up does.
void reportFailure(const char* prefix) {
    const char* error = SDL_GetError();
#if defined(_WIN32)
    // Windows' text mode would write the line-feed as a carriage return and a
    // line-feed; the line ends in a line-feed alone, as everywhere.
    _setmode(_fileno(stdout), _O_BINARY);
#else
    // A reader that has gone (a closed pipe) must not kill the program with
    // SIGPIPE before it exits with status 1.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::fputs(prefix, stdout);
    std::fputs(error, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

AppWindow openAppWindow(const char* caption) {
    reopenClosedStandardStreams();
    if (!SDL_Init(SDL_INIT_VIDEO)) {
        reportFailure("SDL_Init failed: ");
        std::exit(1);
    }
    // Created hidden and shown once the renderer exists: an OpenGL renderer
    // replaces the window it is given, and a window shown before that is
    // mapped, destroyed and mapped again, which a window manager that is still
    // handling the first can leave unmanaged and never shown.
    SDL_Window* window = SDL_CreateWindow(caption, windowWidthPx, windowHeightPx, windowFlags | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        reportFailure("SDL_CreateWindow failed: ");
        SDL_Quit();
        std::exit(1);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, nullptr);
    if (renderer == nullptr) {
        reportFailure("SDL_CreateRenderer failed: ");
        SDL_DestroyWindow(window);
        SDL_Quit();
        std::exit(1);
    }
    // Only fails for a renderer that does not exist; the picture would then
    // stay unscaled at the top left, which is no reason to stop.
    SDL_SetRenderLogicalPresentation(renderer, windowWidthPx, windowHeightPx, SDL_LOGICAL_PRESENTATION_LETTERBOX);
    // A window that cannot be shown is left to the window system; the frames
    // run as they do in a minimised window.
    SDL_ShowWindow(window);
    return {window, renderer};
}

bool isQuitEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_EVENT_QUIT:
        case SDL_EVENT_WINDOW_CLOSE_REQUESTED:
            return true;
        case SDL_EVENT_KEY_DOWN:
            return event.key.key == SDLK_ESCAPE;
        default:
            return false;
    }
}

static_assert(SDL_SCANCODE_COUNT <= scancodeCount, "every SDL scancode has its place in KeyPresses");

InputEvent inputEventOf(const SDL_Event& event) {
    constexpr Uint64 nsPerMs = 1'000'000;
    const auto timeMs = static_cast<std::int64_t>(event.common.timestamp / nsPerMs);
    switch (event.type) {
        case SDL_EVENT_KEY_DOWN:
            return {InputKind::keyDown, static_cast<int>(event.key.scancode), event.key.repeat, timeMs};
        case SDL_EVENT_KEY_UP:
            return {InputKind::keyUp, static_cast<int>(event.key.scancode), false, timeMs};
        case SDL_EVENT_WINDOW_FOCUS_LOST:
            return {InputKind::focusLost, 0, false, timeMs};
        case SDL_EVENT_WINDOW_FOCUS_GAINED:
            return {InputKind::focusGained, 0, false, timeMs};
        default:
            return {InputKind::other, 0, false, timeMs};
    }
}

void closeAppWindow(AppWindow& app) {
    SDL_DestroyRenderer(app.renderer);
    SDL_DestroyWindow(app.window);
    SDL_Quit();
}

void setTitle(SDL_Window* window, const TitleText& title) {
    SDL_SetWindowTitle(window, title.text.data());
}

std::int64_t nowMs() {
    return static_cast<std::int64_t>(SDL_GetTicks());
}

}  // namespace shell
