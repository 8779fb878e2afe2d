// SPDX-License-Identifier: Zlib
// Reading the probe's log of a program run (see sdl_probe.cpp for its lines):
// the one reader of it that every test uses.
//
//   linesStartingWith, linesBetween, countLines, indexOf    plain lines
//   LoggedFrame, framesOf                                   the log cut into frames
//   titlesOf                                                every title set
//   TracedFill, fillsOf                                     traced squares
//   MemoryReading, memoryReadings                           memory readings
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

// The log lines that start with `prefix`, in order.
std::vector<std::string> linesStartingWith(const std::vector<std::string>& log, const std::string& prefix);

// The log lines from `first` up to but not including the first later line
// that starts with `stopPrefix`.
std::vector<std::string> linesBetween(const std::vector<std::string>& log, const std::string& first,
                                      const std::string& stopPrefix);

// How many log lines start with `prefix`.
long countLines(const ProgramRun& run, const std::string& prefix);

// Index of the first log line equal to `line`, or -1.
long indexOf(const std::vector<std::string>& log, const std::string& line);

// What the program did in one frame: the lines logged after one present (or
// from the start, for frame 0, which so holds start-up) up to the next.
struct LoggedFrame {
    std::vector<std::string> lines;   // every line but the closing present, in order
    std::vector<std::string> draws;   // colour, clear and fill calls (traced frames only)
    std::vector<std::string> titles;  // titles set, without the "title " prefix
    int clockReads = 0;               // SDL_GetTicks calls (traced frames only)
    long allocs = -1;                 // heap allocations until its present; -1 when not counted
};

// Frame k ends with the (k + 1)th present; the last entry holds what came
// after the last present (the teardown).
std::vector<LoggedFrame> framesOf(const ProgramRun& run);

// Every title the program set, in order.
std::vector<std::string> titlesOf(const ProgramRun& run);

// One traced square: a fill with the colour set before it ("r g b a").
struct TracedFill {
    std::string color;
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t w = 0;
    std::int64_t h = 0;
};

std::vector<TracedFill> fillsOf(const LoggedFrame& frame);

struct MemoryReading {
    long presents = 0;
    long rssKb = 0;
    long heapBytes = 0;
    std::string title;  // the window's title at the time: its caption until the first title is set
};

std::vector<MemoryReading> memoryReadings(const ProgramRun& run);
