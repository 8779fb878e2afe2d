// SPDX-License-Identifier: Zlib
// The shell without a window: the quit rule, the letterbox, fresh key
// presses, the random source and the title text.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "shell/app_shell.h"
#include "shell/key_presses.h"
#include "shell/random_source.h"
#include "shell/title_text.h"

namespace {

using shell::SeedBytes;
using shell::TitleText;
using shell::Xoroshiro128Plus;

// Zeroing the whole union first means that a field which a case leaves unset, such as a window ID,
// a repeat flag or a timestamp, reads as 0 and not as stack garbage. The other event builders here
// start from this one.
SDL_Event eventOf(SDL_EventType type) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    return e;
}

// `down` is derived from the type, so the two cannot disagree in a built event. The scancode stays
// 0 here; a test that needs one sets it afterwards, as keyAt does.
SDL_Event key(SDL_EventType type, SDL_Keycode code, SDL_Keymod mod = SDL_KMOD_NONE, bool repeat = false) {
    SDL_Event e = eventOf(type);
    e.key.key = code;
    e.key.mod = mod;
    e.key.repeat = repeat;
    e.key.down = type == SDL_EVENT_KEY_DOWN;
    return e;
}

TEST(IsQuitEvent, QuitsOnQuitCloseRequestAndEscapeDownOnly) {
    SDL_Event closeOther = eventOf(SDL_EVENT_WINDOW_CLOSE_REQUESTED);
    // This differs from the zeroed ID of the plain close request below. Both rows expect a quit,
    // so the rule must not depend on which window the request names.
    closeOther.window.windowID = 42;
    // Escape's scancode on a key whose key code is something else must not quit.
    SDL_Event remapped = key(SDL_EVENT_KEY_DOWN, SDLK_A);
    // The key code stays SDLK_A, so a rule that compared scancodes would answer true for this
    // event and fail its row.
    remapped.key.scancode = SDL_SCANCODE_ESCAPE;

    const struct {
        const char* what;
        SDL_Event event;
        bool quits;
    } cases[] = {
        {"quit event", eventOf(SDL_EVENT_QUIT), true},
        {"close request", eventOf(SDL_EVENT_WINDOW_CLOSE_REQUESTED), true},
        {"close request of another window", closeOther, true},
        {"Escape down", key(SDL_EVENT_KEY_DOWN, SDLK_ESCAPE), true},
        {"Escape down with Shift", key(SDL_EVENT_KEY_DOWN, SDLK_ESCAPE, SDL_KMOD_LSHIFT), true},
        {"Escape down with Ctrl+Alt", key(SDL_EVENT_KEY_DOWN, SDLK_ESCAPE, SDL_KMOD_CTRL | SDL_KMOD_ALT), true},
        {"Escape auto-repeat", key(SDL_EVENT_KEY_DOWN, SDLK_ESCAPE, SDL_KMOD_NONE, true), true},
        {"Escape up", key(SDL_EVENT_KEY_UP, SDLK_ESCAPE), false},
        {"Return down", key(SDL_EVENT_KEY_DOWN, SDLK_RETURN), false},
        {"Q down", key(SDL_EVENT_KEY_DOWN, SDLK_Q), false},
        {"Escape scancode, other key code", remapped, false},
        {"mouse button", eventOf(SDL_EVENT_MOUSE_BUTTON_DOWN), false},
        {"mouse motion", eventOf(SDL_EVENT_MOUSE_MOTION), false},
        {"window hidden", eventOf(SDL_EVENT_WINDOW_HIDDEN), false},
        {"text input", eventOf(SDL_EVENT_TEXT_INPUT), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell::isQuitEvent(c.event), c.quits) << c.what;
    }
}

// Worked out by hand: the picture's width or height fills the window, the
// other side is 4:3 of it rounded down, and the rest is split, the odd pixel
// going to the right or the bottom bar.
TEST(LetterboxPx, IsTheLargestCentredFourByThreeRectangleOfWholePixels) {
    // For 1000x700 the height fills: 700 * 4 / 3 is 933 rounded down, and of the 67 pixels left 33
    // go to the left and 34 to the right. For 333x250 the width fills: 333 * 3 / 4 is 249, and the
    // one pixel left goes to the bottom, so y stays 0. A 1x1 window gives a picture of height 0,
    // and an empty window must not fail.
    const struct {
        int w, h;
        SDL_Rect box;
    } cases[] = {
        {800, 600, {0, 0, 800, 600}},    {1024, 768, {0, 0, 1024, 768}}, {1000, 700, {33, 0, 933, 700}},
        {1280, 701, {173, 0, 934, 701}}, {333, 250, {0, 0, 333, 249}},   {800, 1000, {0, 200, 800, 600}},
        {801, 600, {0, 0, 800, 600}},    {1, 1, {0, 0, 1, 0}},           {0, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const SDL_Rect got = shell::letterboxPx(c.w, c.h);
        // SDL_Rect is a plain C struct without operator==, so the fields are compared one by one
        // and printed by hand.
        EXPECT_TRUE(got.x == c.box.x && got.y == c.box.y && got.w == c.box.w && got.h == c.box.h)
            << c.w << "x" << c.h << ": " << got.x << "," << got.y << " " << got.w << "x" << got.h;
    }
}

// The window's first size keeps 4:3 in whole pixels at every content scale,
// so the picture fills it without bars; an unknown scale gives 800x600.
TEST(WindowSizePx, IsEightHundredBySixHundredTimesTheScaleKeptFourByThree) {
    // Exact 4:3 in whole pixels needs a width that is a multiple of 4 and a height that is the
    // same multiple of 3. A scale of 1.33 gives 1064x798, which is 266 times 4x3. A scale of 0.001
    // would round to nothing, so the smallest such size, 4x3, is expected. Zero and negative
    // scales count as unknown.
    const struct {
        float scale;
        int w, h;
    } cases[] = {
        {1.0F, 800, 600},   {2.0F, 1600, 1200}, {1.5F, 1200, 900}, {1.25F, 1000, 750}, {1.1F, 880, 660},
        {1.33F, 1064, 798}, {0.0F, 800, 600},   {-2.0F, 800, 600}, {0.001F, 4, 3},
    };
    for (const auto& c : cases) {
        const SDL_Point got = shell::windowSizePx(c.scale);
        EXPECT_TRUE(got.x == c.w && got.y == c.h) << c.scale << ": " << got.x << "x" << got.y;
    }
}

// SDL stamps events in nanoseconds, while the cases are written in milliseconds. The timestamp
// lies at the same place in each SDL event struct, so setting it through `common` works for key,
// window and mouse events alike. The event is taken by value, so the caller's own stays as it was.
// `ms` must not be negative, because the cast would wrap it to a huge time.
SDL_Event at(SDL_Event e, std::int64_t ms) {
    e.common.timestamp = static_cast<Uint64>(ms) * 1'000'000;
    return e;
}

// The key code is looked up from the scancode, so both fields name the same key, as they do in an
// event from a real keyboard.
SDL_Event keyAt(SDL_EventType type, SDL_Scancode scancode, std::int64_t ms, bool repeat = false) {
    SDL_Event e = key(type, SDL_GetKeyFromScancode(scancode, SDL_KMOD_NONE, true), SDL_KMOD_NONE, repeat);
    e.key.scancode = scancode;
    return at(e, ms);
}

// The repeat flag is clear, but that does not make the event a fresh press: the cases also use
// this for the first repeat X11 sends after the focus returns, which carries no flag.
SDL_Event downAt(SDL_Scancode scancode, std::int64_t ms) {
    return keyAt(SDL_EVENT_KEY_DOWN, scancode, ms);
}

// This is still a key-down, so `down` is true and the event gets its own entry in a case's `fresh`
// list.
SDL_Event repeatAt(SDL_Scancode scancode, std::int64_t ms) {
    return keyAt(SDL_EVENT_KEY_DOWN, scancode, ms, true);
}

// The same event stands for a key the user lets go and for the key-up SDL makes as the focus goes.
// Nothing in it tells the two apart; only its time and the events around it do.
SDL_Event upAt(SDL_Scancode scancode, std::int64_t ms) {
    return keyAt(SDL_EVENT_KEY_UP, scancode, ms);
}

// Nearly all the cases lose the focus at 1000, so the time of a key-up just before it can be read
// as a distance from that number.
SDL_Event lostAt(std::int64_t ms) {
    return at(eventOf(SDL_EVENT_WINDOW_FOCUS_LOST), ms);
}

// The cases measure heldKeyReturnMs from the time given here, not from the moment the focus was
// lost.
SDL_Event gainedAt(std::int64_t ms) {
    return at(eventOf(SDL_EVENT_WINDOW_FOCUS_GAINED), ms);
}

// Event sequences as SDL 3.2 delivers them, through inputEventOf and
// followInput: the verdict on each key-down, in order. As the focus goes, SDL
// sends a key-up for each key it holds and then the focus-lost event; after
// the return, X11 goes on repeating a key still held, and the first of those
// repeats comes without the repeat flag.
TEST(KeyPresses, KeysHeldAcrossAFocusChangeAreNoFreshPresses) {
    constexpr SDL_Scancode space = SDL_SCANCODE_SPACE;
    constexpr SDL_Scancode enter = SDL_SCANCODE_RETURN;
    constexpr std::int64_t back = 5000;  // when the focus comes back
    // Both limits are tested from each side, and both are inclusive. A key-down at back +
    // heldKeyReturnMs still belongs to a held key, and one millisecond later it is a fresh press.
    // A key-up at 1000 - focusLostKeyUpsMs counts as SDL's own, and one at 999 - focusLostKeyUpsMs
    // as the user letting go.
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        // This has one entry for each key-down, repeats included, and none for other events. The
        // case of the key held to another window and back has seven events but four entries, for
        // the key-downs at 0, 250, back + 30 and back + 63.
        std::vector<bool> fresh;
    } cases[] = {
        {"pressed, then auto-repeated", {downAt(space, 0), repeatAt(space, 250)}, {true, false}},
        {"held to another window and back (X11)",
         {downAt(space, 0), repeatAt(space, 250), upAt(space, 1000), lostAt(1000), gainedAt(back),
          downAt(space, back + 30), repeatAt(space, back + 63)},
         {true, false, false, false}},
        {"held, with the focus-lost event before SDL's key-up",
         {downAt(space, 0), lostAt(1000), upAt(space, 1000), gainedAt(back), downAt(space, back + 30)},
         {true, false}},
        {"let go while away, pressed again after the return",
         {downAt(space, 0), upAt(space, 1000), lostAt(1000), gainedAt(back), downAt(space, back + 2000)},
         {true, true}},
        {"held: the first key-down just within heldKeyReturnMs of the return",
         {downAt(space, 0), upAt(space, 1000), lostAt(1000), gainedAt(back),
          downAt(space, back + shell::heldKeyReturnMs)},
         {true, false}},
        {"held: the first key-down just after heldKeyReturnMs (Wayland repeats nothing after the return)",
         {downAt(space, 0), upAt(space, 1000), lostAt(1000), gainedAt(back),
          downAt(space, back + shell::heldKeyReturnMs + 1)},
         {true, true}},
        {"held across, then let go and pressed again after the return",
         {downAt(space, 0), upAt(space, 1000), lostAt(1000), gainedAt(back), downAt(space, back + 30),
          repeatAt(space, back + 63), upAt(space, back + 100), downAt(space, back + 150)},
         {true, false, false, true}},
        {"another key pressed after the return, then the held one's repeat",
         {downAt(space, 0), upAt(space, 1000), lostAt(1000), gainedAt(back), downAt(enter, back + 10),
          downAt(space, back + 30)},
         {true, true, false}},
        {"held: SDL's key-up at most focusLostKeyUpsMs before the focus-lost event (a busy machine)",
         {downAt(space, 0), upAt(space, 1000 - shell::focusLostKeyUpsMs), lostAt(1000), gainedAt(back),
          downAt(space, back + 30)},
         {true, false}},
        {"let go just over focusLostKeyUpsMs before the focus went, nothing between",
         {downAt(space, 0), upAt(space, 999 - shell::focusLostKeyUpsMs), lostAt(1000), gainedAt(back),
          downAt(space, back + 30)},
         {true, true}},
        {"held, with an arrow tapped long before the focus went and nothing between",
         {downAt(space, 0), downAt(SDL_SCANCODE_LEFT, 400), upAt(SDL_SCANCODE_LEFT, 450), upAt(space, 1000),
          lostAt(1000), gainedAt(back), downAt(space, back + 30)},
         {true, true, false}},
        {"two keys held, let go together by SDL as the focus went",
         {downAt(space, 0), downAt(enter, 10), upAt(space, 1000), upAt(enter, 1000), lostAt(1000), gainedAt(back),
          downAt(enter, back + 20), downAt(space, back + 30)},
         {true, true, false, false}},
        {"a key let go long before, then a held key's key-up at the focus loss",
         {downAt(enter, 0), downAt(space, 10), upAt(enter, 100), upAt(space, 1000), lostAt(1000), gainedAt(back),
          downAt(enter, back + 20), downAt(space, back + 30)},
         {true, true, true, false}},
        {"focus lost and regained with no key held",
         {downAt(space, 0), upAt(space, 100), lostAt(1000), gainedAt(back), downAt(space, back + 10)},
         {true, true}},
        {"let go just before the focus went, with another event between",
         {downAt(space, 0), upAt(space, 995), at(eventOf(SDL_EVENT_MOUSE_MOTION), 996), lostAt(1000), gainedAt(back),
          downAt(space, back + 10)},
         {true, true}},
        {"away twice before the held key's repeats come back",
         {downAt(space, 0), upAt(space, 1000), lostAt(1000), gainedAt(2000), lostAt(2100), gainedAt(back),
          downAt(space, back + 30)},
         {true, false}},
        // X11 holds back a focus change for a while after a display mode
        // change, while the keys already reach the window.
        {"the held key's repeat before the focus-gained event",
         {downAt(space, 0), upAt(space, 1000), lostAt(1000), downAt(space, back), gainedAt(back + 200),
          repeatAt(space, back + 230)},
         {true, false, false}},
        // X11 and Wayland send a key-down for each modifier held as the focus
        // comes back, at once.
        {"a modifier held across, sent again by SDL at the return",
         {downAt(SDL_SCANCODE_LSHIFT, 0), upAt(SDL_SCANCODE_LSHIFT, 1000), lostAt(1000), gainedAt(back),
          downAt(SDL_SCANCODE_LSHIFT, back)},
         {true, false}},
    };
    for (const auto& c : cases) {
        // Each case needs its own record; otherwise a key left held at the end of one case would
        // turn the first press of the next into a repeat.
        shell::KeyPresses presses;
        std::vector<bool> fresh;
        for (const SDL_Event& event : c.events) {
            // Every event goes through followInput, not just the key-downs, because the verdict on
            // a later key-down depends on the key-ups and focus changes before it. Even a mouse
            // motion counts: between a key-up and the focus loss it shows that the user let the
            // key go. The events must therefore be fed once each and in order.
            const bool isFresh = shell::followInput(presses, shell::inputEventOf(event));
            if (event.type == SDL_EVENT_KEY_DOWN) {
                fresh.push_back(isFresh);
            } else {
                EXPECT_FALSE(isFresh) << c.what << ": an event other than a key-down";
            }
        }
        // Comparing whole lists also catches a missing or an extra verdict, and a failure prints
        // both sequences under the case's description.
        EXPECT_EQ(fresh, c.fresh) << c.what;
    }
}

// Values worked out by hand (outside this code) from the state (1, 2).
TEST(Xoroshiro, StepsMatchHandWorkedValues) {
    Xoroshiro128Plus g{1, 2};
    // The output is the sum of the two words before the step, 1 + 2 = 3. The state checked next is
    // the one after the step, so swapping the sum and the step would fail here.
    EXPECT_EQ(next(g), 0x3u);
    EXPECT_EQ(g.s0, 0x8000000000c003u);
    EXPECT_EQ(g.s1, 0x3000000000u);
    // This is the sum of the two words just checked: 0x8000000000c003 + 0x3000000000.
    EXPECT_EQ(next(g), 0x8000300000c003u);
    EXPECT_EQ(next(g), 0x118406038000363u);
    EXPECT_EQ(g.s0, 0x2080c82020c0c363u);
    EXPECT_EQ(g.s1, 0x8000363010040003u);
}

TEST(Rand, MaxZeroDrawsNothing) {
    Xoroshiro128Plus g{5, 7};
    // With 0 as the largest value there is one possible result. The unchanged state shows that no
    // output was used up to find it, which keeps later draws from the same seed where they were.
    EXPECT_EQ(rand(g, 0), 0);
    EXPECT_EQ(g.s0, 5u);
    EXPECT_EQ(g.s1, 7u);
}

TEST(Rand, DrawInTheIncompleteTopBlockIsRedrawn) {
    // For max 2^62 the top 2^62 - 3 values of the 64-bit range are rejected.
    // This state's first output (0xf000000001234568) lies there; the second
    // (0x562c56b7d07a54c4) does not and gives the result.
    Xoroshiro128Plus g{0xf000000001234567u, 1};
    // The range holds 2^62 + 1 values, which fit three times into 2^64, so outputs from
    // 0xc000000000000003 up are rejected. The accepted output modulo 2^62 + 1 is
    // 0x562c56b7d07a54c4 - 0x4000000000000001 = 0x162c56b7d07a54c3, the decimal number expected
    // here.
    EXPECT_EQ(rand(g, std::int64_t{1} << 62), 1597747315286365379);
    // This is the state after exactly two steps, so one redraw took place and no more.
    EXPECT_EQ(g.s0, 0x26645e39612369eeu);
    EXPECT_EQ(g.s1, 0x7a54c451cc5627du);
}

TEST(Rand, StaysInRangeAndIsUniform) {
    for (const std::int64_t max : {1, 29, 39, 6}) {
        Xoroshiro128Plus g{0x9e3779b97f4a7c15u, 0xbf58476d1ce4e5b9u};
        const int perValue = 10000;
        // The maximum itself can be drawn, so there are max + 1 values to count: 30 counters and
        // 300,000 draws for a max of 29.
        std::vector<int> counts(static_cast<std::size_t>(max) + 1, 0);
        for (int i = 0; i < perValue * (max + 1); ++i) {
            const std::int64_t v = rand(g, max);
            // The range checks must stop the test at once, because `v` is used as an index into
            // `counts` just below.
            ASSERT_GE(v, 0);
            ASSERT_LE(v, max);
            ++counts[static_cast<std::size_t>(v)];
        }
        // About 10 standard deviations of slack: a fixed seed makes this
        // deterministic, and a biased modulo would still show far outside it.
        for (std::size_t v = 0; v < counts.size(); ++v) {
            EXPECT_NEAR(counts[v], perValue, 1000) << "max " << max << " value " << v;
        }
    }
}

TEST(Shuffle, ShortSequencesDrawNothing) {
    Xoroshiro128Plus g{11, 13};
    std::vector<int> empty;
    // An empty sequence is worth its own check because its unsigned size minus one would wrap to a
    // huge index.
    shuffle(g, std::span<int>(empty));
    std::array<int, 1> one{9};
    shuffle(g, std::span<int>(one));
    EXPECT_EQ(one[0], 9);
    EXPECT_EQ(g.s0, 11u);
    EXPECT_EQ(g.s1, 13u);
}

TEST(Shuffle, EveryPermutationOfThreeOccursAndElementsAreKept) {
    Xoroshiro128Plus g{0x0123456789abcdefu, 0xfedcba9876543210u};
    std::map<std::array<int, 3>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::array<int, 3> seq{0, 1, 2};
        shuffle(g, std::span<int>(seq));
        // A sorted copy shows that no element was lost or doubled, while `seq` keeps its order to
        // serve as the map key below.
        std::array<int, 3> sorted = seq;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::array<int, 3>{0, 1, 2}));
        ++seen[seq];
    }
    // The map holds just the orders that occurred, so the loop below could not notice a missing
    // one. This check does.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [perm, count] : seen) {
        // 6000 shuffles over 6 orders give 1000 each, with a standard deviation of about 29, so
        // 200 leaves ample room. The fixed seed makes the result the same on every run.
        EXPECT_NEAR(count, 1000, 200);
    }
}

TEST(Shuffle, DrawsOncePerPositionFromTheBack) {
    // Seven elements take exactly six draws of rand(i), i = 6 down to 1.
    Xoroshiro128Plus g{0x1111u, 0x2222u};
    // The copy starts from the same state, so the loop below draws the same numbers as shuffle
    // should.
    Xoroshiro128Plus expected = g;
    std::array<int, 7> seq{0, 1, 2, 3, 4, 5, 6};
    std::array<int, 7> mirror = seq;
    for (int i = 6; i >= 1; --i) {
        // The drawn index runs from 0 to i inclusive, so an element may be swapped with itself and
        // stay where it is. Leaving out i would make some orders impossible.
        std::swap(mirror[static_cast<std::size_t>(i)], mirror[static_cast<std::size_t>(rand(expected, i))]);
    }
    shuffle(g, std::span<int>(seq));
    EXPECT_EQ(seq, mirror);
    // Equal sequences alone would not reveal an extra draw after the last swap; equal generator
    // states do.
    EXPECT_EQ(g.s0, expected.s0);
    EXPECT_EQ(g.s1, expected.s1);
}

// A scripted operating-system source: each read takes the next outcome.
enum class Read { fail, zeros, good };
// The reader receives nothing but the buffer, so its script and its count of calls live out here.
// A case must set both before it calls seedFrom.
std::vector<Read> outcomes;
int reads = 0;

bool scriptedReader(SeedBytes& bytes) {
    // Reads past the end of the script fail instead of indexing beyond the vector, and they are
    // still counted.
    const Read r = reads < static_cast<int>(outcomes.size()) ? outcomes[static_cast<std::size_t>(reads)] : Read::fail;
    ++reads;
    bytes.fill(0);
    if (r == Read::good) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<std::uint8_t>(i + 1);
        }
    }
    // A read of zeros reports success, so seedFrom has to look at the bytes as well as the result.
    // From an all-zero state the generator would give nothing but zeros.
    return r != Read::fail;
}

TEST(SeedFrom, GivesUpAfterEightBadReadsAndTakesOneGoodRead) {
    const struct {
        const char* what;
        // The scripts that never succeed hold ten outcomes, more than the eight reads allowed, so
        // a count of 8 comes from seedFrom giving up and not from the script running out.
        std::vector<Read> script;
        bool seeded;
        int readsMade;
    } cases[] = {
        {"always failing", std::vector<Read>(10, Read::fail), false, 8},
        {"always zeros", std::vector<Read>(10, Read::zeros), false, 8},
        {"first read good", {Read::good}, true, 1},
        {"eighth read good",
         {Read::fail, Read::zeros, Read::fail, Read::zeros, Read::fail, Read::zeros, Read::fail, Read::good},
         true,
         8},
        {"ninth read would be good",
         {Read::fail, Read::fail, Read::fail, Read::fail, Read::fail, Read::fail, Read::fail, Read::zeros, Read::good},
         false,
         8},
    };
    for (const auto& c : cases) {
        outcomes = c.script;
        reads = 0;
        // These are recognisable non-zero words, so the failure branch below can tell that the
        // generator was left untouched.
        Xoroshiro128Plus g{3, 4};
        EXPECT_EQ(seedFrom(g, scriptedReader), c.seeded) << c.what;
        EXPECT_EQ(reads, c.readsMade) << c.what;
        if (c.seeded) {
            // Bytes 1..16 read as two little-endian words.
            EXPECT_EQ(g.s0, 0x0807060504030201u) << c.what;
            EXPECT_EQ(g.s1, 0x100f0e0d0c0b0a09u) << c.what;
        } else {
            EXPECT_EQ(g.s0, 3u) << c.what;
            EXPECT_EQ(g.s1, 4u) << c.what;
        }
    }
}

TEST(SeedFrom, SystemSourceSeedsANonZeroState) {
    Xoroshiro128Plus g;
    ASSERT_TRUE(seedFrom(g, shell::readSystemRandom));
    // The bytes differ from run to run, so no exact value can be expected. The OR is 0 just when
    // both words are 0; a single zero word would be a valid state.
    EXPECT_NE(g.s0 | g.s1, 0u);
}

TEST(TitleText, NumbersAndTextFollowOneAnotherWithTheZeroKeptAfterThem) {
    const struct {
        // The smallest 64-bit number is among the cases because its positive counterpart does not
        // fit the type, so turning it into text by negating it first would overflow.
        std::int64_t number;
        const char* text;
    } cases[] = {
        {0, "Score: 0 - done"},
        {7, "Score: 7 - done"},
        {1200, "Score: 1200 - done"},
        {-45, "Score: -45 - done"},
        {std::numeric_limits<std::int64_t>::max(), "Score: 9223372036854775807 - done"},
        {std::numeric_limits<std::int64_t>::min(), "Score: -9223372036854775808 - done"},
    };
    for (const auto& c : cases) {
        TitleText title;
        // The filler makes a missing terminator visible, since append has to write its own zero
        // after the text. The zero in the last byte keeps the comparison below inside the buffer
        // if it does not.
        title.text.fill('#');
        title.text.back() = '\0';
        title.append("Score: ");
        title.append(c.number);
        title.append(" - done");
        EXPECT_STREQ(title.text.data(), c.text);
        EXPECT_EQ(title.length, std::string(c.text).size());
    }
}

// Text past the buffer is cut off; a number that no longer fits whole is left
// out rather than cut.
TEST(TitleText, TextThatDoesNotFitIsCutOffAndStaysTerminated) {
    TitleText title;
    // Four bytes are left, enough for three characters and the terminating zero, so the five
    // digits of 12345 cannot fit.
    const std::string filler(title.text.size() - 4, 'x');
    title.append(filler);
    title.append(std::int64_t{12345});
    EXPECT_EQ(std::string(title.text.data()), filler);
    // The number left out used up no room, so the first three letters still fit and fill the
    // buffer to its last usable byte.
    title.append("abcdef");
    EXPECT_EQ(std::string(title.text.data()), filler + "abc");
    EXPECT_EQ(title.length, title.text.size() - 1);
    // With the buffer full, further numbers and text must change nothing, least of all the
    // terminator in the last byte.
    title.append(std::int64_t{1});
    title.append("more");
    EXPECT_EQ(std::string(title.text.data()), filler + "abc");
    EXPECT_EQ(title.text.back(), '\0');
}

}  // namespace
