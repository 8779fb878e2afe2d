#include "shell/app_shell.h"

#include <cstdio>
#include <cstdlib>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace shell {

namespace {

// The error text is read before any other SDL call can replace it, and the line
// is flushed before clean-up so it survives whatever the clean-up does.
void reportFailure(const char* prefix) {
    const char* error = SDL_GetError();
#if defined(_WIN32)
    // Windows' text mode would write the line-feed as a carriage return and a
    // line-feed; the line ends in a line-feed alone, as everywhere.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::fputs(prefix, stdout);
    std::fputs(error, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

AppWindow openAppWindow(const char* caption) {
    if (!SDL_Init(SDL_INIT_VIDEO)) {
        reportFailure("SDL_Init failed: ");
        std::exit(1);
    }
    SDL_Window* window = SDL_CreateWindow(caption, windowWidthPx, windowHeightPx, 0);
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
