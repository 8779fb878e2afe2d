// SPDX-License-Identifier: Zlib
#include "shell/failure_line.h"

#include <csignal>
#include <cstdio>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace shell {

void writeFailureLine(std::FILE* stream, const char* prefix, const char* detail) {
#if defined(_WIN32)
    // Windows' text mode would write the line-feed as a carriage return and a
    // line-feed.
    _setmode(_fileno(stream), _O_BINARY);
#else
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::fputs(prefix, stream);
    std::fputs(detail, stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace shell
