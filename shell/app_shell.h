// SPDX-License-Identifier: Zlib
// With SDL (library shell_app).
// The application shell shared by the three programs: start-up of SDL with one
// window of 800x600 in the display's units, its renderer and the 800x600
// picture that stands in for the window when its output is another size, the
// quit rule, teardown, the programs' one way to set the window title and read
// the clock, and the helpers that set a colour and fill a square (the views
// draw their clears and bars with SDL directly). A start-up failure prints
// one line on standard output and exits with status 1. The frame loop that
// drives it is shell/frame_loop.h.
//
//   AppWindow, openAppWindow, closeAppWindow     window, renderer and picture
//   windowSizePx                                 the window's first size
//   outputIsPictureSize                          whether a frame needs the picture
//   letterboxPx, presentPicture                  the picture shown in the window
//   isQuitEvent                                  the quit rule
//   inputEventOf                                 events for shell/key_presses.h
//   setTitle, nowMs                              title and clock
//   setDrawColor, fillSquare                     drawing
#pragma once

#include <SDL3/SDL.h>

#include <cstdint>

#include "shell/key_presses.h"
#include "shell/rgb.h"
#include "shell/title_text.h"

namespace shell {

// The program's window, renderer and picture, from openAppWindow to
// closeAppWindow. Exactly one exists per program; it is never copied.
struct AppWindow {
    SDL_Window* window;      // never null; 800x600 of the display's units at first, resizable
    SDL_Renderer* renderer;  // never null; SDL's default driver
    SDL_Texture* picture;    // never null; 800x600, drawn into when the output is another size

    AppWindow(SDL_Window* w, SDL_Renderer* r, SDL_Texture* p) : window(w), renderer(r), picture(p) {}
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;
};

inline constexpr int windowWidthPx = 800;
inline constexpr int windowHeightPx = 600;

// Starts SDL video, the window (titled `caption`, windowSizePx of the content
// scale of the display it opens on under X11, 800x600 of the display's units
// elsewhere, with high pixel density except in a web page), the renderer and
// the picture, after putting /dev/null in place of a closed standard stream; the
// window shows once the renderer exists. Returns only on success; on failure
// prints "<step> failed: <SDL error>" on standard output, undoes what was
// started and exits with status 1. On X11 and Wayland a window that the
// window system has not shown within 10 s ends the program the same way, and
// SIGINT or SIGTERM while it waits end it with status 0.
AppWindow openAppWindow(const char* caption);

// True for a quit event, a close request of any window, or an Escape key-down
// (whatever the modifiers, repeats included).
bool isQuitEvent(const SDL_Event& event);

// The event as followInput takes it: key-downs and key-ups with their
// scancode (and a key-down's repeat flag), the window's focus lost and
// gained, every other event as `other`; the time is the event's timestamp.
InputEvent inputEventOf(const SDL_Event& event);

// Destroys the picture, the renderer, then the window, then shuts SDL down. A
// program whose display connection was lost ends here with status 1.
void closeAppWindow(AppWindow& app);

// The window's first size in pixels for a display whose content scale is
// `contentScale` (2 for a desktop at 192 dpi): 800x600 times the scale, its
// width and height 4 and 3 times a whole number, so that the picture fills it
// without bars. A scale that is not positive (SDL's answer when it knows none)
// counts as 1.
SDL_Point windowSizePx(float contentScale);

// True when the window's output is 800x600, so that a frame is drawn straight
// into the window and presented, without the picture or its copy.
bool outputIsPictureSize(const AppWindow& app);

// Where the 800x600 picture goes in a window whose drawable is outputWidthPx
// by outputHeightPx: the largest 4:3 rectangle of whole pixels that fits,
// centred, its short side rounded down.
SDL_Rect letterboxPx(int outputWidthPx, int outputHeightPx);

// Shows the picture: the window becomes the renderer's target again, gets
// the picture scaled into its letterbox in one copy with nearest sampling and
// black bars around it, and is presented.
void presentPicture(const AppWindow& app);

// Sets the window's title; the result is not examined.
void setTitle(SDL_Window* window, const TitleText& title);

// The milliseconds since SDL started: the games' only clock.
std::int64_t nowMs();

// The two drawing helpers are defined here, so that the callers' compiler can
// fold them into the loops that call them for every square of every frame.

// The draw colour for what follows: `color`, opaque.
inline void setDrawColor(SDL_Renderer* renderer, Rgb color) {
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, SDL_ALPHA_OPAQUE);
}

// Fills the square of side sidePx whose top-left corner is (leftPx, topPx),
// after setting its opaque colour.
inline void fillSquare(SDL_Renderer* renderer, std::int64_t leftPx, std::int64_t topPx, std::int64_t sidePx,
                       Rgb color) {
    setDrawColor(renderer, color);
    const SDL_FRect square{static_cast<float>(leftPx), static_cast<float>(topPx), static_cast<float>(sidePx),
                           static_cast<float>(sidePx)};
    SDL_RenderFillRect(renderer, &square);
}

}  // namespace shell
