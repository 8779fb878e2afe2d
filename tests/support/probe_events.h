// SPDX-License-Identifier: Zlib
// The probe's event feeder: what its SDL_PollEvent hands the program before
// SDL's own events. The script's entries come once their frame has come, in
// order; then, once PROBE_MAX_FRAMES presents were made, one quit event.
//
//   EventFeed, feedEvent
#pragma once

#include <SDL3/SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/support/probe_script.h"

namespace probe {

struct EventFeed {
    std::vector<ScriptEntry> script;
    std::size_t next = 0;         // the script's first entry not yet delivered in full
    std::int64_t maxFrames = -1;  // the presents before the feeder's own quit; none when negative
    bool quitSent = false;
};

// Puts the next event due after `presents` presents into *event (when event
// is not null) and returns true; a due entry that sets the clock sets clockMs
// on the way. False when none is due: SDL's own queue comes next.
bool feedEvent(EventFeed& feed, std::int64_t presents, std::int64_t& clockMs, SDL_Event* event);

}  // namespace probe
