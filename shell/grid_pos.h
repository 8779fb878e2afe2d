// SPDX-License-Identifier: Zlib
// SDL-free (library shell_sdl_free, which the games' rules link).
// A cell of a grid, or a step between cells: x is the column (growing to the
// right), y the row (growing downwards). Shared by both games.
#pragma once

#include <cstdint>

namespace shell {

struct GridPos {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const GridPos&) const = default;
};

}  // namespace shell
