// SPDX-License-Identifier: Zlib
#include "shell/app_shell.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#endif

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

bool videoDriverIs(const char* name) {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && SDL_strcmp(driver, name) == 0;
}

// X11 counts a window's size in pixels, so a desktop set to 192 dpi would get
// a quarter of the area its player expects; elsewhere SDL counts in the
// display's own units already.
SDL_Point firstWindowSizePx() {
    if (!videoDriverIs("x11")) {
        return {windowWidthPx, windowHeightPx};
    }
    return windowSizePx(SDL_GetDisplayContentScale(SDL_GetPrimaryDisplay()));
}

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

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)

// Showing a window waits for the window system to map it, and SDL waits
// without a time limit: a window manager that never maps the window (hung,
// stopped, or one that lost the request) would leave the program blocked
// before its first frame, where SDL's own SIGINT and SIGTERM handling, which
// only queues a quit event for the frame loop, never acts. So from SDL's
// start to the window's showing, handlers of the shell's own end the program
// on SIGINT or SIGTERM with status 0, as a quit does once the loop runs, and
// a window not shown within showWindowLimitS ends it with a line and status 1.
constexpr unsigned showWindowLimitS = 10;  // the line below names it
constexpr const char* showWindowTimeoutLine =
    "SDL_ShowWindow failed: the window system did not show the window within 10 s\n";

// Only async-signal-safe calls: the main thread may be inside the window
// system's library, so nothing of SDL or stdio may run here.
extern "C" void endStartup(int signalNumber) {
    if (signalNumber == SIGALRM) {
        const ssize_t written = write(STDOUT_FILENO, showWindowTimeoutLine, std::strlen(showWindowTimeoutLine));
        static_cast<void>(written);
        _exit(1);
    }
    _exit(0);
}

// The handlers in place before the shell's own: SDL's, or an ignored signal,
// which stays ignored.
struct StartupSignals {
    struct sigaction previousInt;
    struct sigaction previousTerm;
};

struct sigaction endStartupAction() {
    struct sigaction action = {};
    action.sa_handler = endStartup;
    sigemptyset(&action.sa_mask);
    return action;
}

void takeStartupSignal(int signalNumber, struct sigaction& previous) {
    sigaction(signalNumber, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) {
        const struct sigaction action = endStartupAction();
        sigaction(signalNumber, &action, nullptr);
    }
}

void takeStartupSignals(StartupSignals& saved) {
    takeStartupSignal(SIGINT, saved.previousInt);
    takeStartupSignal(SIGTERM, saved.previousTerm);
}

// SDL's handlers take SIGINT and SIGTERM back for the frame loop.
void giveBackStartupSignals(const StartupSignals& saved) {
    sigaction(SIGTERM, &saved.previousTerm, nullptr);
    sigaction(SIGINT, &saved.previousInt, nullptr);
}

void showWindowInTime(SDL_Window* window) {
    const struct sigaction action = endStartupAction();
    struct sigaction previousAlarm = {};
    sigaction(SIGALRM, &action, &previousAlarm);
    alarm(showWindowLimitS);
    SDL_ShowWindow(window);
    alarm(0);
    sigaction(SIGALRM, &previousAlarm, nullptr);
}

// A function of a library that SDL loaded, found without loading it again;
// null when the library is not loaded. SDL keeps the library loaded, so the
// function stays valid after this lookup's own reference is dropped.
void* functionOfLoadedLibrary(const char* library, const char* function) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        return nullptr;
    }
    void* found = dlsym(handle, function);
    dlclose(handle);
    return found;
}

// SDL turns a Wayland compositor that went away into a quit event, which on
// its own would end the program as the player's quit does; the display
// connection's own error tells the two apart. The client library is the one
// SDL loaded, found without loading it again. (An X server that goes away
// ends the program inside Xlib, with status 1.)
bool waylandDisplayLost(SDL_Window* window) {
    if (!videoDriverIs("wayland")) {
        return false;
    }
    void* display =
        SDL_GetPointerProperty(SDL_GetWindowProperties(window), SDL_PROP_WINDOW_WAYLAND_DISPLAY_POINTER, nullptr);
    using DisplayGetError = int (*)(void*);
    const auto displayGetError =
        reinterpret_cast<DisplayGetError>(functionOfLoadedLibrary("libwayland-client.so.0", "wl_display_get_error"));
    return display != nullptr && displayGetError != nullptr && displayGetError(display) != 0;
}

// Teardown withdraws the window, and the window manager answers by taking
// its frame away; SDL's handler of the last configure events may still ask
// the X server about that frame and gets a BadWindow error, which Xlib's
// default handler turns into exit status 1. Nothing of the window matters any
// more by then, so errors are ignored from the start of teardown on. Xlib is
// the one SDL loaded; where it is not loaded there is no X connection.
extern "C" int ignoreXError(void* /*display*/, void* /*error*/) {
    return 0;
}

void ignoreXErrorsFromNowOn() {
    if (!videoDriverIs("x11")) {
        return;
    }
    using ErrorHandler = int (*)(void*, void*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    const auto setErrorHandler =
        reinterpret_cast<SetErrorHandler>(functionOfLoadedLibrary("libX11.so.6", "XSetErrorHandler"));
    if (setErrorHandler != nullptr) {
        setErrorHandler(ignoreXError);
    }
}

#else

bool waylandDisplayLost(SDL_Window*) {
    return false;
}
void ignoreXErrorsFromNowOn() {}

// Start-up does not wait for the window system here.
struct StartupSignals {};
void takeStartupSignals(StartupSignals&) {}
void giveBackStartupSignals(const StartupSignals&) {}
void showWindowInTime(SDL_Window* window) {
    SDL_ShowWindow(window);
}

#endif

}  // namespace

AppWindow openAppWindow(const char* caption) {
    reopenClosedStandardStreams();
    if (!SDL_Init(SDL_INIT_VIDEO)) {
        reportFailure("SDL_Init failed: ");
        std::exit(1);
    }
    StartupSignals startupSignals;
    takeStartupSignals(startupSignals);
    // Created hidden and shown once the renderer exists: an OpenGL renderer
    // replaces the window it is given, and a window shown before that is
    // mapped, destroyed and mapped again, which a window manager that is still
    // handling the first can leave unmanaged and never shown.
    const SDL_Point sizePx = firstWindowSizePx();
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
    giveBackStartupSignals(startupSignals);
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
    const bool displayLost = waylandDisplayLost(app.window);
    ignoreXErrorsFromNowOn();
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
