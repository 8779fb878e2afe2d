// SPDX-License-Identifier: Zlib
// A test-only library preloaded into the real programs (LD_PRELOAD). It sits
// between a program and SDL and is driven by environment variables that only
// it reads; the programs themselves read none.
//
//   PROBE_LOG=path          append one line per observed call (see below)
//   PROBE_SCRIPT=entries    events to deliver, ';'-separated "frame:verb[:arg[:arg]]";
//                           frame is the number of presents made before it;
//                           "frame*n" delivers the event n times in a row.
//   PROBE_SCRIPT_FILE=path  the same entries read from a file (';' or line-feed
//                           separated), for scripts longer than an environment allows
//                           verbs: key:<key>[:repeat|shift], keyup:<key>, quit, close,
//                           mouse, ticks:<ms> (sets the fake clock), text (an ignored event).
//                           <key> is a name (escape, return, space, up, down, left,
//                           right, kp_enter, a-z) or a number.
//   PROBE_CLOCK=ms          SDL_GetTicks returns a fake clock starting at ms
//   PROBE_TICKS_PER_FRAME=n the fake clock advances n ms at every present
//   PROBE_MAX_FRAMES=n      a quit event is delivered once n presents were made
//   PROBE_FAIL=init|window|renderer|texture   that start-up call fails with an SDL error
//   PROBE_FAIL_MESSAGE=text the SDL error text of that failure (default: names the step)
//   PROBE_RANDOM=fail|zero|fail1..7   getrandom fails or gives zeros (always, or
//                           the first N reads only); only the program's own
//                           reads are logged and changed, not those of libraries
//   PROBE_RANDOM=seed:<32 hex digits> getrandom gives those 16 bytes, in order,
//                           so that a test can replay the run's random draws
//   PROBE_TRACE=first[-last] log the draw calls of those frames (0-based) that draw the
//                           frame, straight into the window or into the program's
//                           picture: not those that then show the picture in the window
//   PROBE_SNAPSHOT=frame:path.bmp     save the rendered picture of that frame
//   PROBE_MEMORY_EVERY=n    log the process's memory every n presents
//   PROBE_WINDOW_SIZE=WxH   the window is created at that size instead of the one asked
//                           for (the log line keeps the asked one), for measuring
//                           frames at another output size
//   (the sdl_probe_allocs build also counts heap allocations, see "present")
//
// Log lines: "init", "window <title>", "renderer", "driver <name>" (the renderer created),
// "texture <w>x<h> <target|other>", "logical <w>x<h> <mode>", "destroy-texture", "destroy-renderer",
// "destroy-window", "quit", "title <text>", "ticks <ms>" (with PROBE_TRACE only),
// "random <len> window=<0|1> renderer=<0|1>", "present <n> [allocs <k>]",
// "memory <presents> rss_kb=<k> heap_bytes=<b>" (PROBE_MEMORY_EVERY),
// "poll" (every call, scripted or not; with PROBE_TRACE and PROBE_TRACE_POLLS=1),
// "color r g b a", "clear", "fill x y w h", "target <texture|window>", "copy" (a texture
// drawn into the window), "delay", "wait", "vsync"; the draw calls, targets and copies
// with PROBE_TRACE only.
//
// This file holds the calls that the probe stands in for and its start-up;
// the script is parsed in probe_script.cpp and its events are fed to
// SDL_PollEvent by probe_events.cpp.
#include <SDL3/SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/auxv.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/support/probe_events.h"
#include "tests/support/probe_script.h"
#include "tests/support/seed_hex.h"

namespace {

// Where the log goes (PROBE_LOG); none when negative.
int logFd = -1;

// What the program has done so far.
struct ProgramState {
    std::int64_t presents = 0;
    bool haveWindow = false;
    bool haveRenderer = false;
    bool drawingIntoTexture = false;  // the render target is a texture, not the window
    bool showingPicture = false;      // back on the window after a texture, until the next poll
};
ProgramState program;

// SDL_GetTicks' answer while it is on (PROBE_CLOCK, PROBE_TICKS_PER_FRAME and
// the script's "ticks" entries).
struct FakeClock {
    bool on = false;
    std::int64_t nowMs = 0;
    std::int64_t msPerPresent = 0;
};
FakeClock fakeClock;

probe::EventFeed events;  // PROBE_SCRIPT or PROBE_SCRIPT_FILE, PROBE_MAX_FRAMES

// The start-up call that fails (PROBE_FAIL, PROBE_FAIL_MESSAGE).
struct InjectedFailure {
    const char* step = "";
    const char* message = nullptr;  // SDL's error text; null for the default
};
InjectedFailure failure;

// What the program's own reads of random bytes get (PROBE_RANDOM).
struct RandomBytes {
    const char* mode = "";
    int reads = 0;
    std::array<std::uint8_t, 16> seed{};  // PROBE_RANDOM=seed:<hex>
};
RandomBytes randomBytes;

// The frames whose calls are logged (PROBE_TRACE, PROBE_TRACE_POLLS).
struct Trace {
    std::int64_t first = -1;
    std::int64_t last = -1;
    bool polls = false;
};
Trace trace;

// The frame whose picture is saved (PROBE_SNAPSHOT).
struct Snapshot {
    std::int64_t frame = -1;
    const char* path = nullptr;
};
Snapshot snapshot;

std::int64_t memoryEvery = 0;  // PROBE_MEMORY_EVERY

// The window's size in place of the program's (PROBE_WINDOW_SIZE); none when 0.
struct WindowSize {
    int widthPx = 0;
    int heightPx = 0;
};
WindowSize windowSize;

void logLine(const char* format, ...) {
    if (logFd < 0) {
        return;
    }
    char line[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(line, sizeof line - 1, format, args);
    va_end(args);
    if (n < 0) {
        return;
    }
    if (n > static_cast<int>(sizeof line) - 2) {
        n = static_cast<int>(sizeof line) - 2;
    }
    line[n++] = '\n';
    ssize_t ignored = write(logFd, line, static_cast<std::size_t>(n));
    (void)ignored;
}

// Resident set size from /proc and the bytes in use on the heap; the heap
// figure comes from glibc and is meaningless under AddressSanitizer.
void logMemory() {
    long pages = 0;
    long residentPages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &residentPages) != 2) {
            residentPages = 0;
        }
        std::fclose(statm);
    }
    const struct mallinfo2 heap = mallinfo2();
    logLine("memory %lld rss_kb=%ld heap_bytes=%zu", static_cast<long long>(program.presents),
            residentPages * (sysconf(_SC_PAGESIZE) / 1024), heap.uordblks);
}

bool tracing() {
    return trace.first >= 0 && program.presents >= trace.first && program.presents <= trace.last;
}

// A frame's drawing starts at its first poll; once the target goes from a
// texture back to the window, what follows shows the picture.
bool tracingDraws() {
    return tracing() && !program.showingPicture;
}

// True when the call was made from the program's own code, not from a
// library: a distribution's SDL starts libudev, which reads random bytes of
// its own.
bool calledByProgram(const void* returnAddress) {
    static const void* const programBase = [] {
        Dl_info program{};
        dladdr(reinterpret_cast<const void*>(getauxval(AT_PHDR)), &program);
        return program.dli_fbase;
    }();
    Dl_info caller{};
    return dladdr(returnAddress, &caller) != 0 && caller.dli_fbase == programBase;
}

// The next definition of `name` (SDL's or libc's), looked up once: the probe is
// also preloaded into measured runs, where a lookup per call would dominate.
template <typename Fn>
Fn real(const char* name) {
    struct Resolved {
        const char* name;
        void* fn;
    };
    static Resolved resolved[64];
    static int count = 0;
    for (int i = 0; i < count; ++i) {
        if (resolved[i].name == name) {
            return reinterpret_cast<Fn>(resolved[i].fn);
        }
    }
    void* fn = dlsym(RTLD_NEXT, name);
    if (count < 64) {
        resolved[count++] = {name, fn};
    }
    return reinterpret_cast<Fn>(fn);
}

__attribute__((constructor)) void startProbe() {
    if (const char* path = std::getenv("PROBE_LOG")) {
        logFd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    if (const char* path = std::getenv("PROBE_SCRIPT_FILE")) {
        probe::readScriptFile(path, events.script);
    } else if (const char* text = std::getenv("PROBE_SCRIPT")) {
        probe::parseScript(text, events.script);
    }
    if (const char* clockMs = std::getenv("PROBE_CLOCK")) {
        fakeClock.on = true;
        fakeClock.nowMs = std::strtoll(clockMs, nullptr, 10);
    }
    if (const char* perFrame = std::getenv("PROBE_TICKS_PER_FRAME")) {
        fakeClock.msPerPresent = std::strtoll(perFrame, nullptr, 10);
    }
    if (const char* frames = std::getenv("PROBE_MAX_FRAMES")) {
        events.maxFrames = std::strtoll(frames, nullptr, 10);
    }
    if (const char* fail = std::getenv("PROBE_FAIL")) {
        failure.step = fail;
    }
    failure.message = std::getenv("PROBE_FAIL_MESSAGE");
    if (const char* mode = std::getenv("PROBE_RANDOM")) {
        randomBytes.mode = mode;
        if (std::strncmp(mode, "seed:", 5) == 0 && !seedBytesFromHex(mode + 5, randomBytes.seed)) {
            std::fputs("probe: PROBE_RANDOM=seed: needs 32 hex digits\n", stderr);
            std::abort();
        }
    }
    if (const char* frames = std::getenv("PROBE_TRACE")) {
        char* end = nullptr;
        trace.first = std::strtoll(frames, &end, 10);
        trace.last = *end == '-' ? std::strtoll(end + 1, nullptr, 10) : trace.first;
    }
    trace.polls = std::getenv("PROBE_TRACE_POLLS") != nullptr;
    if (const char* every = std::getenv("PROBE_MEMORY_EVERY")) {
        memoryEvery = std::strtoll(every, nullptr, 10);
    }
    if (const char* size = std::getenv("PROBE_WINDOW_SIZE")) {
        char* end = nullptr;
        windowSize.widthPx = static_cast<int>(std::strtol(size, &end, 10));
        windowSize.heightPx = *end == 'x' ? static_cast<int>(std::strtol(end + 1, nullptr, 10)) : 0;
        if (windowSize.widthPx <= 0 || windowSize.heightPx <= 0) {
            std::fputs("probe: PROBE_WINDOW_SIZE needs WxH\n", stderr);
            std::abort();
        }
    }
    if (const char* frameAndPath = std::getenv("PROBE_SNAPSHOT")) {
        char* end = nullptr;
        snapshot.frame = std::strtoll(frameAndPath, &end, 10);
        snapshot.path = *end == ':' ? end + 1 : nullptr;
    }
}

}  // namespace

#ifdef PROBE_COUNT_ALLOCS
// Heap allocations are counted from the first present on, so that start-up is
// left out and every later frame is measured.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void* __libc_memalign(std::size_t, std::size_t);

namespace {
std::atomic<long> allocations{0};
}

extern "C" void* malloc(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* old, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(old, size);
}
extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
extern "C" int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    *out = __libc_memalign(alignment, size);
    return *out != nullptr ? 0 : ENOMEM;
}
#endif

extern "C" {

bool SDL_Init(SDL_InitFlags flags) {
    logLine("init 0x%x", static_cast<unsigned>(flags));
    if (std::strcmp(failure.step, "init") == 0) {
        SDL_SetError("%s", failure.message != nullptr ? failure.message : "probe: injected init failure");
        return false;
    }
    return real<bool (*)(SDL_InitFlags)>("SDL_Init")(flags);
}

void SDL_Quit(void) {
    logLine("quit");
    real<void (*)()>("SDL_Quit")();
}

SDL_Window* SDL_CreateWindow(const char* title, int w, int h, SDL_WindowFlags flags) {
    logLine("window %s %dx%d flags=0x%llx", title, w, h, static_cast<unsigned long long>(flags));
    if (std::strcmp(failure.step, "window") == 0) {
        SDL_SetError("%s", failure.message != nullptr ? failure.message : "probe: injected window failure");
        return nullptr;
    }
    if (windowSize.widthPx > 0) {
        w = windowSize.widthPx;
        h = windowSize.heightPx;
    }
    SDL_Window* window =
        real<SDL_Window* (*)(const char*, int, int, SDL_WindowFlags)>("SDL_CreateWindow")(title, w, h, flags);
    program.haveWindow = window != nullptr;
    return window;
}

bool SDL_SetRenderLogicalPresentation(SDL_Renderer* renderer, int w, int h, SDL_RendererLogicalPresentation mode) {
    logLine("logical %dx%d %s", w, h, mode == SDL_LOGICAL_PRESENTATION_LETTERBOX ? "letterbox" : "other");
    return real<bool (*)(SDL_Renderer*, int, int, SDL_RendererLogicalPresentation)>("SDL_SetRenderLogicalPresentation")(
        renderer, w, h, mode);
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, const char* name) {
    logLine("renderer %s", name != nullptr ? name : "(default)");
    if (std::strcmp(failure.step, "renderer") == 0) {
        SDL_SetError("%s", failure.message != nullptr ? failure.message : "probe: injected renderer failure");
        return nullptr;
    }
    SDL_Renderer* renderer = real<SDL_Renderer* (*)(SDL_Window*, const char*)>("SDL_CreateRenderer")(window, name);
    program.haveRenderer = renderer != nullptr;
    if (renderer != nullptr) {
        logLine("driver %s", SDL_GetRendererName(renderer));
    }
    return renderer;
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, SDL_PixelFormat format, SDL_TextureAccess access, int w, int h) {
    logLine("texture %dx%d %s", w, h, access == SDL_TEXTUREACCESS_TARGET ? "target" : "other");
    if (std::strcmp(failure.step, "texture") == 0) {
        SDL_SetError("%s", failure.message != nullptr ? failure.message : "probe: injected texture failure");
        return nullptr;
    }
    return real<SDL_Texture* (*)(SDL_Renderer*, SDL_PixelFormat, SDL_TextureAccess, int, int)>("SDL_CreateTexture")(
        renderer, format, access, w, h);
}

void SDL_DestroyTexture(SDL_Texture* texture) {
    logLine("destroy-texture");
    real<void (*)(SDL_Texture*)>("SDL_DestroyTexture")(texture);
}

bool SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (tracing()) {
        logLine("target %s", texture != nullptr ? "texture" : "window");
    }
    program.showingPicture = program.drawingIntoTexture && texture == nullptr;
    program.drawingIntoTexture = texture != nullptr;
    return real<bool (*)(SDL_Renderer*, SDL_Texture*)>("SDL_SetRenderTarget")(renderer, texture);
}

void SDL_DestroyRenderer(SDL_Renderer* renderer) {
    logLine("destroy-renderer");
    program.haveRenderer = false;
    real<void (*)(SDL_Renderer*)>("SDL_DestroyRenderer")(renderer);
}

void SDL_DestroyWindow(SDL_Window* window) {
    logLine("destroy-window");
    program.haveWindow = false;
    real<void (*)(SDL_Window*)>("SDL_DestroyWindow")(window);
}

bool SDL_SetWindowTitle(SDL_Window* window, const char* title) {
    logLine("title %s", title);
    return real<bool (*)(SDL_Window*, const char*)>("SDL_SetWindowTitle")(window, title);
}

Uint64 SDL_GetTicks(void) {
    const Uint64 now = fakeClock.on ? static_cast<Uint64>(fakeClock.nowMs) : real<Uint64 (*)()>("SDL_GetTicks")();
    if (tracing()) {
        logLine("ticks %llu", static_cast<unsigned long long>(now));
    }
    return now;
}

bool SDL_PollEvent(SDL_Event* event) {
    program.showingPicture = false;
    if (trace.polls && tracing()) {
        logLine("poll");
    }
    if (probe::feedEvent(events, program.presents, fakeClock.nowMs, event)) {
        return true;
    }
    return real<bool (*)(SDL_Event*)>("SDL_PollEvent")(event);
}

bool SDL_WaitEvent(SDL_Event* event) {
    logLine("wait");
    return real<bool (*)(SDL_Event*)>("SDL_WaitEvent")(event);
}

void SDL_Delay(Uint32 ms) {
    logLine("delay");
    real<void (*)(Uint32)>("SDL_Delay")(ms);
}

bool SDL_SetRenderVSync(SDL_Renderer* renderer, int vsync) {
    logLine("vsync");
    return real<bool (*)(SDL_Renderer*, int)>("SDL_SetRenderVSync")(renderer, vsync);
}

bool SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    if (tracingDraws()) {
        logLine("color %d %d %d %d", r, g, b, a);
    }
    return real<bool (*)(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8)>("SDL_SetRenderDrawColor")(renderer, r, g, b, a);
}

bool SDL_RenderClear(SDL_Renderer* renderer) {
    if (tracingDraws()) {
        logLine("clear");
    }
    return real<bool (*)(SDL_Renderer*)>("SDL_RenderClear")(renderer);
}

bool SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_FRect* rect) {
    if (tracingDraws() && rect != nullptr) {
        logLine("fill %g %g %g %g", static_cast<double>(rect->x), static_cast<double>(rect->y),
                static_cast<double>(rect->w), static_cast<double>(rect->h));
    }
    return real<bool (*)(SDL_Renderer*, const SDL_FRect*)>("SDL_RenderFillRect")(renderer, rect);
}

bool SDL_RenderTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect* source,
                       const SDL_FRect* destination) {
    if (tracing()) {
        logLine("copy");
    }
    return real<bool (*)(SDL_Renderer*, SDL_Texture*, const SDL_FRect*, const SDL_FRect*)>("SDL_RenderTexture")(
        renderer, texture, source, destination);
}

bool SDL_RenderPresent(SDL_Renderer* renderer) {
    if (program.presents == snapshot.frame && snapshot.path != nullptr) {
        if (SDL_Surface* shot = SDL_RenderReadPixels(renderer, nullptr)) {
            SDL_SaveBMP(shot, snapshot.path);
            SDL_DestroySurface(shot);
        }
    }
    const bool ok = real<bool (*)(SDL_Renderer*)>("SDL_RenderPresent")(renderer);
    ++program.presents;
    fakeClock.nowMs += fakeClock.msPerPresent;
    if (memoryEvery > 0 && program.presents % memoryEvery == 0) {
        logMemory();
    }
#ifdef PROBE_COUNT_ALLOCS
    logLine("present %lld allocs %ld", static_cast<long long>(program.presents), allocations.exchange(0));
#else
    logLine("present %lld", static_cast<long long>(program.presents));
#endif
    return ok;
}

ssize_t getrandom(void* buffer, std::size_t length, unsigned int flags) {
    if (!calledByProgram(__builtin_return_address(0))) {
        return real<ssize_t (*)(void*, std::size_t, unsigned)>("getrandom")(buffer, length, flags);
    }
    ++randomBytes.reads;
    logLine("random %zu window=%d renderer=%d", length, program.haveWindow ? 1 : 0, program.haveRenderer ? 1 : 0);
    const char* mode = randomBytes.mode;
    const bool failing = std::strcmp(mode, "fail") == 0 ||
                         (std::strncmp(mode, "fail", 4) == 0 && randomBytes.reads <= std::atoi(mode + 4));
    if (failing) {
        errno = EIO;
        return -1;
    }
    if (std::strcmp(mode, "zero") == 0) {
        std::memset(buffer, 0, length);
        return static_cast<ssize_t>(length);
    }
    if (std::strncmp(mode, "seed:", 5) == 0) {
        auto* bytes = static_cast<unsigned char*>(buffer);
        for (std::size_t i = 0; i < length; ++i) {
            bytes[i] = randomBytes.seed[i % randomBytes.seed.size()];
        }
        return static_cast<ssize_t>(length);
    }
    return real<ssize_t (*)(void*, std::size_t, unsigned)>("getrandom")(buffer, length, flags);
}

}  // extern "C"
