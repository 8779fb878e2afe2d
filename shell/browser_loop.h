// SPDX-License-Identifier: Zlib
// With SDL (library shell_app).
// The frame loop in a web page (Emscripten builds only), where runFrameLoop
// (shell/frame_loop.h) hands its frames. A page must hand control back to the
// browser after every frame, so the browser calls each frame from its
// animation frames, at the display's rate, instead of a loop.
#pragma once

namespace shell {

struct AppWindow;

// Calls frame(context) once per animation frame until it returns false; then
// stops the animation frames, tears down with closeAppWindow(app) and ends the
// program with status 0, which the page learns through Module.onExit. Never
// returns to its caller: it leaves to the browser without unwinding the stack,
// so the caller's locals (the app, the game, the frame) stay valid.
void runBrowserFrames(AppWindow& app, bool (*frame)(void* context), void* context);

}  // namespace shell
