// SPDX-License-Identifier: Zlib
// The probe's event script (PROBE_SCRIPT, PROBE_SCRIPT_FILE; see sdl_probe.cpp
// for its verbs), parsed once at start-up into entries that the event feeder
// (probe_events.h) delivers. A malformed script aborts the run, so that a
// broken test cannot pass by accident.
//
//   ScriptEntry                      one event, or a setting of the fake clock
//   parseScript, readScriptFile      the entries of a text or a file
#pragma once

#include <SDL3/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace probe {

struct ScriptEntry {
    std::int64_t frame;   // delivered once this many presents were made
    std::int64_t copies;  // the event is delivered this many times in a row
    SDL_Event event;
    bool setsClock;  // a "ticks" entry: it sets the fake clock and delivers nothing
    std::int64_t clockMs;
};

// Appends the entries of `text`, "frame:verb[:arg[:arg]]" separated by ';' or
// line-feeds, to `script`.
void parseScript(std::string text, std::vector<ScriptEntry>& script);

// Appends the entries of the file at `path` to `script`.
void readScriptFile(const char* path, std::vector<ScriptEntry>& script);

}  // namespace probe
