// SPDX-License-Identifier: Zlib
#include "shell/app_shell.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "shell/failure_line.h"
#include "shell/platform.h"

namespace shell {

namespace {

// Resizable, so that the window manager can give the window any size (SDL
// 3.2 loses track of a fixed-size X11 window's real size after fullscreen);
// presentPicture scales the 800x600 picture into it, letterboxed.
constexpr SDL_WindowFlags resizable = SDL_WINDOW_RESIZABLE;

// High pixel density asks a compositor that scales its windows (Wayland at
// 2x, say) for the window's real pixels, which the picture then fills with
// nearest sampling instead of the compositor blurring an 800x600 one. A web
// page's canvas stays 800x600 and the browser scales it.
#if defined(__EMSCRIPTEN__)
constexpr SDL_WindowFlags windowFlags = resizable;
#else
constexpr SDL_WindowFlags windowFlags = resizable | SDL_WINDOW_HIGH_PIXEL_DENSITY;
#endif

// The error text is read before any other SDL call can replace it, and the line
// is flushed before clean-up so it survives whatever the clean-up does.
void reportFailure(const char* prefix) {
    writeFailureLine(stdout, prefix, SDL_GetError());
}

}  // namespace

AppWindow openAppWindow(const char* caption) {
    reopenClosedStandardStreams();
    if (!SDL_Init(SDL_INIT_VIDEO)) {
        reportFailure("SDL_Init failed: ");
        std::exit(1);
    }
    takeStartupSignals();
    // Created hidden and shown once the renderer exists: an OpenGL renderer
    // replaces the window it is given, and a window shown before that is
    // mapped, destroyed and mapped again, which a window manager that is still
    // handling the first can leave unmanaged and never shown.
    const SDL_Point sizePx = windowSizePx(windowSizeScale());
    SDL_Window* window = SDL_CreateWindow(caption, sizePx.x, sizePx.y, windowFlags | SDL_WINDOW_HIDDEN);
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
    // When the output is not 800x600 the programs draw into this picture,
    // which is scaled as a whole: scaling each square on its own (SDL's
    // logical presentation) rounds each one's edges apart and leaves seams at
    // most scales with the software renderer. In the renderer's preferred
    // format (the window's own, for the software renderer), so the copy
    // converts nothing.
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_UNKNOWN, SDL_TEXTUREACCESS_TARGET, windowWidthPx, windowHeightPx);
    if (picture == nullptr) {
        reportFailure("SDL_CreateTexture failed: ");
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
        std::exit(1);
    }
    // A renderer that cannot draw into the picture (an OpenGL driver without
    // a usable framebuffer object, say) is found out here rather than by a
    // blank window.
    if (!SDL_SetRenderTarget(renderer, picture) || !SDL_SetRenderTarget(renderer, nullptr)) {
        reportFailure("SDL_SetRenderTarget failed: ");
        SDL_DestroyTexture(picture);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
        std::exit(1);
    }
    // Both only fail for a texture that does not exist. Nearest sampling keeps
    // every window pixel one of the picture's colours; the picture is opaque,
    // so the copy replaces what is under it.
    SDL_SetTextureScaleMode(picture, SDL_SCALEMODE_NEAREST);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    // Shown last, so that the shell's handlers cover the whole wait for the
    // window system; SDL's take over for the frame loop.
    showWindowInTime(window);
    giveBackStartupSignals();
    return {window, renderer, picture};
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

SDL_Point windowSizePx(float contentScale) {
    constexpr int unitsPerSide = windowWidthPx / 4;
    static_assert(unitsPerSide * 4 == windowWidthPx && unitsPerSide * 3 == windowHeightPx);
    const float scale = contentScale > 0.0F ? contentScale : 1.0F;
    const long units = std::max(1L, std::lround(static_cast<double>(scale) * unitsPerSide));
    return {static_cast<int>(units * 4), static_cast<int>(units * 3)};
}

bool outputIsPictureSize(const AppWindow& app) {
    int outputWidthPx = 0;
    int outputHeightPx = 0;
    SDL_GetRenderOutputSize(app.renderer, &outputWidthPx, &outputHeightPx);
    return outputWidthPx == windowWidthPx && outputHeightPx == windowHeightPx;
}

SDL_Rect letterboxPx(int outputWidthPx, int outputHeightPx) {
    const std::int64_t w = outputWidthPx;
    const std::int64_t h = outputHeightPx;
    if (w * windowHeightPx > h * windowWidthPx) {
        const std::int64_t boxWidth = h * windowWidthPx / windowHeightPx;
        return {static_cast<int>((w - boxWidth) / 2), 0, static_cast<int>(boxWidth), outputHeightPx};
    }
    const std::int64_t boxHeight = w * windowHeightPx / windowWidthPx;
    return {0, static_cast<int>((h - boxHeight) / 2), outputWidthPx, static_cast<int>(boxHeight)};
}

// The draw colour is left black: every program sets its colour before each
// clear and square. The calls' results go unexamined: each worked once at
// start-up, and a frame that a failure spoils is followed by a whole new one.
void presentPicture(const AppWindow& app) {
    SDL_SetRenderTarget(app.renderer, nullptr);
    int outputWidthPx = 0;
    int outputHeightPx = 0;
    SDL_GetRenderOutputSize(app.renderer, &outputWidthPx, &outputHeightPx);
    const SDL_Rect box = letterboxPx(outputWidthPx, outputHeightPx);
    // The bars, black, cover exactly what the picture does not: a window that
    // grew shows nothing old there. Filled rather than cleared, so that a 4:3
    // window costs nothing; bars without area are left out, since SDL's
    // software renderer fills one pixel for them.
    const std::array<SDL_Rect, 4> around = {{
        {0, 0, box.x, outputHeightPx},
        {box.x + box.w, 0, outputWidthPx - box.x - box.w, outputHeightPx},
        {box.x, 0, box.w, box.y},
        {box.x, box.y + box.h, box.w, outputHeightPx - box.y - box.h},
    }};
    std::array<SDL_FRect, 4> bars{};
    int barCount = 0;
    for (const SDL_Rect& bar : around) {
        if (bar.w > 0 && bar.h > 0) {
            SDL_RectToFRect(&bar, &bars[static_cast<std::size_t>(barCount++)]);
        }
    }
    SDL_SetRenderDrawColor(app.renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderFillRects(app.renderer, bars.data(), barCount);
    SDL_FRect boxF;
    SDL_RectToFRect(&box, &boxF);
    SDL_RenderTexture(app.renderer, app.picture, nullptr, &boxF);
    SDL_RenderPresent(app.renderer);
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
    const bool displayLost = displayWasLost(app.window);
    ignoreDisplayErrorsFromNowOn();
    SDL_DestroyTexture(app.picture);
    SDL_DestroyRenderer(app.renderer);
    SDL_DestroyWindow(app.window);
    SDL_Quit();
    if (displayLost) {
        std::exit(1);
    }
}

void setTitle(SDL_Window* window, const TitleText& title) {
    SDL_SetWindowTitle(window, title.text.data());
}

std::int64_t nowMs() {
    return static_cast<std::int64_t>(SDL_GetTicks());
}

}  // namespace shell
