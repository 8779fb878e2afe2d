// SPDX-License-Identifier: Zlib
// How many random actions a fuzz test plays: TRIO_FUZZ_ACTIONS, or by default
// 1,000,000 in every build. The sanitizer build, some twenty times slower,
// plays them all too: the sanitizers watch the same play as the normal
// build, and each fuzzer's own check that its play went far (high levels,
// long snakes) needs the whole run: wormtrail's snakes stay short in 400,000.
#pragma once

#include <cstdlib>

inline long fuzzActionsToRun() {
    const char* text = std::getenv("TRIO_FUZZ_ACTIONS");
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : 1'000'000;
}
