// SPDX-License-Identifier: Zlib
// The floor for a program's frame cost: replays a recorded SDL call stream
// (the probe's trace of a scripted run) straight into the window and does
// nothing else: each frame is its drawing calls and a present. The window and
// renderer come from the shell's own openAppWindow, so that both draw into
// the same set-up; the stream is parsed before the first frame so that each
// frame issues only SDL calls.
//
//   frame_replay <trace.log> <frames>
#include <SDL3/SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/app_shell.h"

namespace {

enum class OpKind : std::uint8_t { color, clear, fill, title, ticks, poll, present };

struct Op {
    OpKind kind;
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    SDL_FRect rect{};
    std::size_t title = 0;  // index into the titles
};

struct Stream {
    std::string caption;
    std::vector<std::string> titles;
    std::vector<Op> startup;  // calls made before the first frame
    std::vector<Op> frames;   // every frame's calls, each ending in a present
};

bool parse(const char* path, Stream& stream) {
    std::ifstream in(path);
    if (!in) {
        return false;
    }
    bool started = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        Op op{};
        if (verb == "window") {
            words >> stream.caption;
            continue;
        } else if (verb == "color") {
            int r = 0, g = 0, b = 0, a = 0;
            words >> r >> g >> b >> a;
            op = {OpKind::color, static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                  static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)};
        } else if (verb == "clear") {
            op.kind = OpKind::clear;
        } else if (verb == "fill") {
            op.kind = OpKind::fill;
            words >> op.rect.x >> op.rect.y >> op.rect.w >> op.rect.h;
        } else if (verb == "title") {
            op.kind = OpKind::title;
            op.title = stream.titles.size();
            stream.titles.push_back(line.substr(6));
        } else if (verb == "ticks") {
            op.kind = OpKind::ticks;
        } else if (verb == "poll") {
            op.kind = OpKind::poll;
        } else if (verb == "present") {
            op.kind = OpKind::present;
        } else {
            continue;
        }
        // The first traced call starts frame 0; titles and clock reads before it belong to start-up.
        if (!started && (op.kind == OpKind::poll || op.kind == OpKind::color || op.kind == OpKind::clear ||
                         op.kind == OpKind::fill || op.kind == OpKind::present)) {
            started = true;
        }
        (started ? stream.frames : stream.startup).push_back(op);
    }
    return !stream.frames.empty();
}

void issue(const Op& op, const shell::AppWindow& app, const Stream& stream) {
    SDL_Renderer* renderer = app.renderer;
    SDL_Event event;
    switch (op.kind) {
        case OpKind::color:
            SDL_SetRenderDrawColor(renderer, op.r, op.g, op.b, op.a);
            break;
        case OpKind::clear:
            SDL_RenderClear(renderer);
            break;
        case OpKind::fill:
            SDL_RenderFillRect(renderer, &op.rect);
            break;
        case OpKind::title:
            SDL_SetWindowTitle(app.window, stream.titles[op.title].c_str());
            break;
        case OpKind::ticks:
            SDL_GetTicks();
            break;
        case OpKind::poll:
            SDL_PollEvent(&event);
            break;
        case OpKind::present:
            SDL_RenderPresent(renderer);
            break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: frame_replay <trace.log> <frames>\n", stderr);
        return 2;
    }
    Stream stream;
    if (!parse(argv[1], stream)) {
        std::fprintf(stderr, "frame_replay: no frames in %s\n", argv[1]);
        return 1;
    }
    const long frames = std::strtol(argv[2], nullptr, 10);
    shell::AppWindow app = shell::openAppWindow(stream.caption.c_str());
    for (const Op& op : stream.startup) {
        issue(op, app, stream);
    }
    long done = 0;
    std::size_t i = 0;
    while (done < frames) {
        const Op& op = stream.frames[i];
        issue(op, app, stream);
        if (op.kind == OpKind::present) {
            ++done;
        }
        i = i + 1 == stream.frames.size() ? 0 : i + 1;
    }
    shell::closeAppWindow(app);
    return 0;
}
