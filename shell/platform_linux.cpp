// SPDX-License-Identifier: Zlib
// Linux desktops: POSIX streams and signals, and what the shell needs of X11
// and Wayland, whose libraries it finds among those that SDL loaded.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "shell/platform.h"

namespace shell {

namespace {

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

struct sigaction endStartupAction() {
    struct sigaction action = {};
    action.sa_handler = endStartup;
    sigemptyset(&action.sa_mask);
    return action;
}

// The handlers in place before the shell's own, for the frame loop.
struct sigaction previousInt = {};
struct sigaction previousTerm = {};

void takeStartupSignal(int signalNumber, struct sigaction& previous) {
    sigaction(signalNumber, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) {
        const struct sigaction action = endStartupAction();
        sigaction(signalNumber, &action, nullptr);
    }
}

bool videoDriverIs(const char* name) {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && SDL_strcmp(driver, name) == 0;
}

// The window-system functions that the shell uses, each in the library that
// SDL loads for its driver.
struct LoadedFunction {
    const char* library;
    const char* name;
};
constexpr LoadedFunction waylandDisplayGetError{"libwayland-client.so.0", "wl_display_get_error"};
constexpr LoadedFunction xSetErrorHandler{"libX11.so.6", "XSetErrorHandler"};

// Found without loading the library again; null when it is not loaded. SDL
// keeps the library loaded, so the function stays valid after this lookup's
// own reference is dropped.
void* lookUp(const LoadedFunction& function) {
    void* handle = dlopen(function.library, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        return nullptr;
    }
    void* found = dlsym(handle, function.name);
    dlclose(handle);
    return found;
}

extern "C" int ignoreXError(void* /*display*/, void* /*error*/) {
    return 0;
}

}  // namespace

// A program started with standard input, output or error closed would give
// that number to the display connection, and a failure line would then go
// into the display's protocol stream. /dev/null takes the number instead;
// opening it takes the lowest free number, the one being checked.
void reopenClosedStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF && open("/dev/null", O_RDWR) == -1) {
            return;  // without /dev/null the streams stay as they were started
        }
    }
}

float windowSizeScale() {
    return videoDriverIs("x11") ? SDL_GetDisplayContentScale(SDL_GetPrimaryDisplay()) : 1.0F;
}

void takeStartupSignals() {
    takeStartupSignal(SIGINT, previousInt);
    takeStartupSignal(SIGTERM, previousTerm);
}

void giveBackStartupSignals() {
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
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

// SDL turns a Wayland compositor that went away into a quit event, which on
// its own would end the program as the player's quit does; the display
// connection's own error tells the two apart. (An X server that goes away
// ends the program inside Xlib, with status 1.)
bool displayWasLost(SDL_Window* window) {
    if (!videoDriverIs("wayland")) {
        return false;
    }
    void* display =
        SDL_GetPointerProperty(SDL_GetWindowProperties(window), SDL_PROP_WINDOW_WAYLAND_DISPLAY_POINTER, nullptr);
    using DisplayGetError = int (*)(void*);
    const auto displayGetError = reinterpret_cast<DisplayGetError>(lookUp(waylandDisplayGetError));
    return display != nullptr && displayGetError != nullptr && displayGetError(display) != 0;
}

// Teardown withdraws the window, and the window manager answers by taking
// its frame away; SDL's handler of the last configure events may still ask
// the X server about that frame and gets a BadWindow error, which Xlib's
// default handler turns into exit status 1. Nothing of the window matters any
// more by then, so errors are ignored from the start of teardown on.
void ignoreDisplayErrorsFromNowOn() {
    if (!videoDriverIs("x11")) {
        return;
    }
    using ErrorHandler = int (*)(void*, void*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    const auto setErrorHandler = reinterpret_cast<SetErrorHandler>(lookUp(xSetErrorHandler));
    if (setErrorHandler != nullptr) {
        setErrorHandler(ignoreXError);
    }
}

}  // namespace shell
