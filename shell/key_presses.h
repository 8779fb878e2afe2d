// SPDX-License-Identifier: Zlib
// SDL-free (library shell_sdl_free, which the games' rules link).
// Fresh presses: whether a key-down is a new press of its key, or only the
// key still held, repeating or coming back with the window's focus. Pure: the
// loop turns its events into InputEvents (shell::inputEventOf in app_shell.h).
//
// As the window loses the focus SDL lets go of every key that it holds (a
// key-up each, just before the focus-lost event), and, the keyboard reset, it
// flags the next key-down of a key as no repeat. A key held all the while is
// no longer repeated on Wayland: nothing comes until a new press. On X11 the
// server goes on repeating it, so soon after the focus comes back a key-down
// arrives that looks like a press. The rule: a key held when the focus went
// is still held if its first key-down comes while the focus is away or within
// heldKeyReturnMs of its return; a later one is a new press (the key was let
// go while away, where the window could not see it, or held on Wayland).
//
//   scancodeCount, focusLostKeyUpsMs,
//   heldKeyReturnMs                    limits
//   InputKind, InputEvent              what the rule follows
//   KeyPresses, followInput            the record and the verdict
#pragma once

#include <bitset>
#include <cstdint>

namespace shell {

// SDL 3's scancodes are all below SDL_SCANCODE_COUNT, 512. A key beyond is
// only ever judged by its repeat flag.
inline constexpr int scancodeCount = 512;

// SDL sends its key-ups for the keys it lets go of as the focus goes in one
// go with the focus-lost event, the same instant but for a busy machine.
inline constexpr std::int64_t focusLostKeyUpsMs = 20;

// X11's next repeat of a held key comes within one repeat interval of the
// focus coming back (33 ms at 30 a second; at most the repeat delay, 660 ms
// by default, when the key went down just before the focus went). A real
// press that soon after the return is rare: taken for the hold, it costs a
// second press; a hold taken for a press costs the final score.
inline constexpr std::int64_t heldKeyReturnMs = 500;

enum class InputKind { keyDown, keyUp, focusLost, focusGained, other };

struct InputEvent {
    InputKind kind = InputKind::other;
    int scancode = 0;         // the physical key, for keyDown and keyUp
    bool isRepeat = false;    // keyDown: SDL's auto-repeat flag
    std::int64_t timeMs = 0;  // when it happened, on SDL's clock
};

// The keys as the events tell them; as constructed: focused, nothing held.
struct KeyPresses {
    std::bitset<scancodeCount> down;             // key-down seen, no key-up since
    std::bitset<scancodeCount> justReleased;     // key-ups together, no other event after them yet
    std::int64_t justReleasedMs = 0;             // when the first of them came
    std::bitset<scancodeCount> heldAcrossFocus;  // held as the focus went, no key-down since
    bool focusAway = false;
    std::int64_t focusBackMs = 0;  // when the focus last came back
};

// Follows one event; true only for a key-down that is a fresh press: no
// auto-repeat, and not a key held across a focus change (see above). Both
// orders of SDL's key-ups and the focus-lost event are understood.
bool followInput(KeyPresses& presses, const InputEvent& event);

}  // namespace shell
