// SPDX-License-Identifier: Zlib
// SDL-free (library shell_sdl_free).
// The one line that a program writes before it exits with status 1.
//
//   writeFailureLine    the line, whole, whoever reads it
#pragma once

#include <cstdio>

namespace shell {

// Writes `prefix`, `detail` and a line-feed to `stream` and flushes it. The
// line ends in a line-feed alone on every system, and a reader that has gone
// (a closed pipe) does not kill the program with SIGPIPE before it exits.
void writeFailureLine(std::FILE* stream, const char* prefix, const char* detail);

}  // namespace shell
