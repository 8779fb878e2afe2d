// SPDX-License-Identifier: Zlib
#include "tests/support/soak_run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

// Runs a program for a long, repeatable stretch and hands the finished run back to the caller. The
// settings become probe variables, a script file in the temporary directory and, if asked for, a
// valgrind wrapper around the program. A frame count that is set but is not a number reads as 0,
// not as the fallback, because the result of strtol is taken as it comes.
long soakFrames(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

ProgramRun runSoak(const SoakOptions& soak) {
    static int runs = 0;
    // The process id keeps test processes running side by side apart, and the counter does so for
    // runs within one process.
    const std::filesystem::path scriptPath =
        std::filesystem::temp_directory_path() /
        ("soak-" + std::to_string(getpid()) + "-" + std::to_string(runs++) + ".script");
    // The unnamed stream closes at the end of this statement, so the script is written out before
    // the program starts.
    std::ofstream(scriptPath) << soak.script;
    ProgramOptions options;
    options.program = soak.program;
    options.hangGuardMs = hangGuardForFrames(soak.frames);
    options.env = soak.env;
    options.env.emplace_back("PROBE_SCRIPT_FILE", scriptPath.string());
    options.env.emplace_back("PROBE_RANDOM", "seed:" + soak.seedHex);
    options.env.emplace_back("PROBE_CLOCK", "0");
    options.env.emplace_back("PROBE_TICKS_PER_FRAME", std::to_string(soak.ticksPerFrame));
    // The quit event comes in frame frames - 1, which is still finished.
    options.env.emplace_back("PROBE_MAX_FRAMES", std::to_string(soak.frames - 1));
    if (soak.memoryEvery > 0) {
        options.env.emplace_back("PROBE_MEMORY_EVERY", std::to_string(soak.memoryEvery));
        options.env.emplace_back("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0");
        options.env.push_back(asanOptionsForMemoryReadings());
    }
    if (soak.underValgrind) {
        // valgrind reports on standard error and turns an error or a definite
        // leak into exit status 1.
        options.wrapper = {"valgrind",
                           "-q",
                           "--error-exitcode=1",
                           "--leak-check=full",
                           "--errors-for-leak-kinds=definite",
                           "--show-leak-kinds=definite"};
    }
    ProgramRun run = runProgram(options);
    std::filesystem::remove(scriptPath);
    return run;
}

// One extra byte gives 16 + 16 = 32, and 17 give 32 + 16 = 48; an equal or shorter title gives 0.
long titleAllowance(const MemoryReading& from, const MemoryReading& to) {
    const auto extra = static_cast<long>(to.title.size()) - static_cast<long>(from.title.size());
    return extra <= 0 ? 0 : (extra + 15) / 16 * 16 + 16;
}
