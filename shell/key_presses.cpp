// SPDX-License-Identifier: Zlib
#include "shell/key_presses.h"

#include <cstddef>

namespace shell {

bool followInput(KeyPresses& presses, const InputEvent& event) {
    const bool known = event.scancode >= 0 && event.scancode < scancodeCount;
    const auto key = static_cast<std::size_t>(event.scancode);
    switch (event.kind) {
        case InputKind::keyDown: {
            presses.justReleased.reset();
            bool fresh = !event.isRepeat;
            if (known) {
                if (presses.heldAcrossFocus.test(key)) {
                    presses.heldAcrossFocus.reset(key);
                    if (presses.focusAway || event.timeMs - presses.focusBackMs <= heldKeyReturnMs) {
                        fresh = false;
                    }
                }
                presses.down.set(key);
            }
            return fresh;
        }
        case InputKind::keyUp:
            if (known) {
                presses.down.reset(key);
                // Only key-ups that come together can be SDL's at a focus
                // loss: one long after the first of them starts the group
                // again, so a key tapped earlier cannot hide the rest.
                if (presses.justReleased.none() || event.timeMs - presses.justReleasedMs > focusLostKeyUpsMs) {
                    presses.justReleased.reset();
                    presses.justReleasedMs = event.timeMs;
                }
                presses.justReleased.set(key);
            }
            return false;
        case InputKind::focusLost:
            // SDL 3.2 sends its key-ups just before the focus-lost event; a key
            // still down gets its key-up after it, were the order reversed.
            presses.heldAcrossFocus |= presses.down;
            if (presses.justReleased.any() && event.timeMs - presses.justReleasedMs <= focusLostKeyUpsMs) {
                presses.heldAcrossFocus |= presses.justReleased;
            }
            presses.justReleased.reset();
            presses.focusAway = true;
            return false;
        case InputKind::focusGained:
            presses.justReleased.reset();
            presses.focusAway = false;
            presses.focusBackMs = event.timeMs;
            return false;
        case InputKind::other:
            presses.justReleased.reset();
            return false;
    }
    return false;
}

}  // namespace shell
