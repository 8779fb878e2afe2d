// SPDX-License-Identifier: Zlib
// How many random actions a fuzz test plays: TRIO_FUZZ_ACTIONS, or by default
// 1,000,000, and a tenth in the sanitizer build, which runs about twenty
// times slower.
#pragma once

#include <cstdlib>

inline long fuzzActionsToRun() {
    constexpr long defaultActions = TRIO_SANITIZER_BUILD ? 100'000 : 1'000'000;
    const char* text = std::getenv("TRIO_FUZZ_ACTIONS");
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : defaultActions;
}
