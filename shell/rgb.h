// SPDX-License-Identifier: Zlib
// SDL-free (library shell_sdl_free, which the games' rules link).
// The one colour record of the three programs. Every colour they draw is
// opaque: alpha is always 255 and is not stored.
#pragma once

#include <cstdint>

namespace shell {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

}  // namespace shell
