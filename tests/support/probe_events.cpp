// SPDX-License-Identifier: Zlib
#include "tests/support/probe_events.h"

#include <cstring>

namespace probe {

// Walks the script with a single cursor, so an entry waits behind those before it even when its
// own frame has come. Clock entries take effect inside the loop and the search goes on.
bool feedEvent(EventFeed& feed, std::int64_t presents, std::int64_t& clockMs, SDL_Event* event) {
    while (feed.next < feed.script.size() && feed.script[feed.next].frame <= presents) {
        ScriptEntry& e = feed.script[feed.next];
        // The count drops before the test: 3 copies are delivered three times.
        if (--e.copies <= 0) {
            ++feed.next;
        }
        if (e.setsClock) {
            clockMs = e.clockMs;
            continue;
        }
        if (event != nullptr) {
            *event = e.event;
        }
        return true;
    }
    if (feed.maxFrames >= 0 && presents >= feed.maxFrames && !feed.quitSent) {
        feed.quitSent = true;
        if (event != nullptr) {
            std::memset(event, 0, sizeof *event);
            event->type = SDL_EVENT_QUIT;
        }
        return true;
    }
    return false;
}

}  // namespace probe
