// SPDX-License-Identifier: Zlib
// Drawing into SDL's software renderer on an 800x600 surface, for checking
// the pixels that a draw function produces without a window.
#pragma once

#include <SDL3/SDL.h>

#include <ostream>

#include "shell/rgb.h"

namespace shell {

// How GoogleTest shows a colour in a failure message.
inline void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

}  // namespace shell

using shell::Rgb;

// An 800x600 surface with a software renderer drawing into it; the surface
// starts filled with `fill` so that untouched pixels are recognisable.
struct Picture {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    explicit Picture(Rgb fill = {255, 0, 255}) {
        surface = SDL_CreateSurface(800, 600, SDL_PIXELFORMAT_XRGB8888);
        SDL_FillSurfaceRect(surface, nullptr, SDL_MapSurfaceRGB(surface, fill.r, fill.g, fill.b));
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Picture() {
        SDL_DestroyRenderer(renderer);
        SDL_DestroySurface(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Call after drawing: the software renderer batches until flushed.
    void finish() { SDL_FlushRenderer(renderer); }

    Rgb at(int x, int y) const {
        Rgb c{};
        SDL_ReadSurfacePixel(surface, x, y, &c.r, &c.g, &c.b, nullptr);
        return c;
    }

    // True when every pixel of the rectangle has colour `c`.
    bool uniform(int x, int y, int w, int h, Rgb c) const {
        for (int yy = y; yy < y + h; ++yy) {
            for (int xx = x; xx < x + w; ++xx) {
                if (!(at(xx, yy) == c)) {
                    return false;
                }
            }
        }
        return true;
    }
};
