// SPDX-License-Identifier: Zlib
// Starts one of the real programs the way a user does, headless, with the
// probe library preloaded, and collects what it left behind; probe_log.h
// reads the probe's log.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ProgramRun {
    bool exited = false;  // false: ended by a signal, or killed as hung (which fails the test)
    int exitStatus = -1;
    std::string out;               // standard output
    std::string err;               // standard error
    std::vector<std::string> log;  // the probe's lines
};

struct ProgramOptions {
    std::string program;                                   // path of the binary
    std::vector<std::pair<std::string, std::string>> env;  // added to (or replacing) the inherited ones
    bool probe = true;                                     // preload the probe library
    bool countAllocs = false;                              // preload the probe build that counts heap allocations
    // Only a guard against a hang, far above any normal run (a few seconds
    // at most, on a busy machine): it judges no speed.
    int hangGuardMs = 300'000;
    std::vector<std::string> wrapper;  // a command to run the program under, e.g. valgrind and its options
};

// Whether this build has the probe that counts heap allocations: it replaces
// malloc, which the sanitizers also do, so only the normal build has it.
bool allocsCountable();

// Runs the program with SDL_VIDEO_DRIVER=dummy unless `env` names another.
ProgramRun runProgram(const ProgramOptions& options);

// The hang guard for a run of `frames` frames of a long session: the usual
// guard plus 50 ms a frame, ten times what a frame costs under valgrind.
int hangGuardForFrames(long frames);

// ASAN_OPTIONS for a run whose resident size is judged: those of every run,
// without the fake stacks that catch a use of a stack frame after its return.
// The sanitizer fills them page by page over thousands of frames (some 2 MiB
// with GCC 14) before they hold still, which says nothing of the program.
std::pair<std::string, std::string> asanOptionsForMemoryReadings();

// Convenience for the common case: a script of probe events and extra variables.
ProgramRun runScripted(const std::string& program, const std::string& script,
                       std::vector<std::pair<std::string, std::string>> env = {});

// A normal end: exit status 0 after `presents` frames, nothing on standard
// output or error, and the log closed by the teardown in the shell's order.
void expectCleanEnd(const ProgramRun& run, long presents);

// The shell's start-up opens the log: SDL video, the 800x600 resizable window
// with this caption, the default renderer and the 800x600 picture that it
// draws into; and the loop never waits.
void expectShellStartUp(const ProgramRun& run, const std::string& caption);
