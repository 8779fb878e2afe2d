// SPDX-License-Identifier: Zlib
// With SDL (library shell_app).
// What the shell needs of the system under SDL, in a file that the build
// picks: platform_linux.cpp (POSIX signals and streams, X11, Wayland), or
// platform_generic.cpp (Windows and web pages, where none of it is needed).
//
//   reopenClosedStandardStreams                  before the display connection
//   windowSizeScale                              what 800x600 is multiplied by
//   takeStartupSignals, giveBackStartupSignals,
//   showWindowInTime                             ending a start-up that hangs
//   displayWasLost, ignoreDisplayErrorsFromNowOn teardown
#pragma once

#include <SDL3/SDL.h>

namespace shell {

// Gives a standard stream that the program was started without /dev/null's
// file, so that the display connection never takes its number.
void reopenClosedStandardStreams();

// What the window's first size in SDL's units is multiplied by, to be 800x600
// of the display's own units: the content scale of the primary display where
// SDL counts in pixels (X11: 2 for a desktop at 192 dpi), and 1 where it
// counts in the display's units already (Wayland, Windows, web pages).
float windowSizeScale();

// From takeStartupSignals to giveBackStartupSignals, SIGINT and SIGTERM end
// the program with status 0, as a quit does once the frame loop runs; the
// handlers in place before (SDL's, or an ignored signal, which stays ignored)
// are then put back.
void takeStartupSignals();
void giveBackStartupSignals();

// Shows the window; a window system that does not show it within 10 s ends
// the program with a failure line and status 1.
void showWindowInTime(SDL_Window* window);

// True when the program's display went away (rather than the player quitting).
bool displayWasLost(SDL_Window* window);

// Errors of the window system are of no interest once teardown starts.
void ignoreDisplayErrorsFromNowOn();

}  // namespace shell
