// SPDX-License-Identifier: Zlib
// The one driver of the soak tests' long runs: how many frames to run (from
// the environment), the planned script in a file, and the program run on a
// fixed seed and a fake clock from 0, with memory readings or under valgrind.
//
//   soakFrames       TRIO_SOAK_FRAMES or TRIO_SOAK_VALGRIND_FRAMES, or a default
//   SoakOptions      one run's settings
//   runSoak          runs the program through them
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/probe_log.h"
#include "tests/support/run_program.h"

// The frames of a run: the variable `name` when it is set and not empty,
// `fallback` otherwise.
long soakFrames(const char* name, long fallback);

struct SoakOptions {
    std::string program;
    std::string script;  // the planned probe script, frame by frame
    long frames = 0;     // the run presents this many frames: frames 0 to frames - 1
    std::string seedHex;
    std::int64_t ticksPerFrame = 0;
    long memoryEvery = 0;  // presents between memory readings; 0 takes none
    bool underValgrind = false;
    std::vector<std::pair<std::string, std::string>> env;  // more probe settings, e.g. PROBE_TRACE
};

// Frame k reads k * ticksPerFrame from the clock. Memory readings come with
// glibc's per-thread cache off: it holds freed blocks that glibc's heap
// figure counts as in use, so that without it the figure is exact.
ProgramRun runSoak(const SoakOptions& options);

// SDL keeps a copy of the window's title on the heap. What a longer title at
// reading `to` than at `from` may add: its extra bytes, rounded up to the
// allocator's 16-byte units, and one unit more.
long titleAllowance(const MemoryReading& from, const MemoryReading& to);
