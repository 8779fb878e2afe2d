// SPDX-License-Identifier: Zlib
// A fixture for tests that drive a game through the functions that set the
// window title: one window under SDL's dummy driver for the whole suite.
#pragma once

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

class WithTitleWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        window = SDL_CreateWindow("Title window", 800, 600, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    static void TearDownTestSuite() {
        SDL_DestroyWindow(window);
        SDL_Quit();
    }

    static inline SDL_Window* window = nullptr;
};
