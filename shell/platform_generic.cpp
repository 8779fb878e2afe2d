// SPDX-License-Identifier: Zlib
// Windows and web pages: SDL's showing of a window does not wait on a window
// system there, and the streams and the display need nothing of the shell.
#include "shell/platform.h"

namespace shell {

void reopenClosedStandardStreams() {}

float windowSizeScale() {
    return 1.0F;
}

void takeStartupSignals() {}
void giveBackStartupSignals() {}

void showWindowInTime(SDL_Window* window) {
    SDL_ShowWindow(window);
}

bool displayWasLost(SDL_Window* /*window*/) {
    return false;
}

void ignoreDisplayErrorsFromNowOn() {}

}  // namespace shell
