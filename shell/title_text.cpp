// SPDX-License-Identifier: Zlib
#include "shell/title_text.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace shell {

void TitleText::append(std::string_view part) {
    const std::size_t room = text.size() - 1 - length;
    const std::size_t n = std::min(part.size(), room);
    std::copy_n(part.begin(), n, text.begin() + static_cast<std::ptrdiff_t>(length));
    length += n;
    text[length] = '\0';
}

void TitleText::append(std::int64_t number) {
    char* const at = text.data() + length;
    // A number that does not fit entirely is left out, not cut.
    const std::to_chars_result written = std::to_chars(at, text.data() + text.size() - 1, number);
    if (written.ec == std::errc{}) {
        length = static_cast<std::size_t>(written.ptr - text.data());
        text[length] = '\0';
    }
}

}  // namespace shell
