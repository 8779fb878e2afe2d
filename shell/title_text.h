// SPDX-License-Identifier: Zlib
// SDL-free (library shell_sdl_free, which the games' rules link).
// The text of a window title, built in a fixed buffer so that retitling never
// touches the heap. The buffer holds any status text of the games, three
// 19-digit counters included.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace shell {

// Text that would not fit is cut off; the zero after the last character is
// always kept.
struct TitleText {
    std::array<char, 128> text{};  // zero-terminated ASCII
    std::size_t length = 0;        // characters before the zero

    void append(std::string_view part);
    void append(std::int64_t number);  // decimal, no grouping, no leading zeros
};

}  // namespace shell
