// SPDX-License-Identifier: Zlib
// SDL-free (library shell_sdl_free, which the games' rules link).
// The games' random numbers: one xoroshiro128+ generator per process, seeded
// once from the operating system. A program never sets a fixed seed, so its
// runs differ; a test that replays a run hands it the seed bytes through the
// operating system's source. The core functions take a generator so that
// tests can use their own; the plain ones draw from the process-wide `state`.
//
//   Xoroshiro128Plus, next                      the generator
//   rand, shuffle                               uniform draws
//   SeedBytes, SeedReader, seedFrom,
//   readSystemRandom                            seeding
//   state, randomize, rand, shuffle             the process-wide generator
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace shell {

// xoroshiro128+ (55, 14, 36). The two words are never both zero once seeded.
struct Xoroshiro128Plus {
    std::uint64_t s0 = 0;
    std::uint64_t s1 = 0;
};

using SeedBytes = std::array<std::uint8_t, 16>;

// Fills the 16 bytes from the operating system; false when the read failed.
using SeedReader = bool (*)(SeedBytes& bytes);

// One generator step: returns s0 + s1 (before the update) and advances.
std::uint64_t next(Xoroshiro128Plus& g);

// Uniform in 0..max, both included (max >= 0). max 0 draws nothing. A draw
// that lands in the incomplete block at the top of the 64-bit range is
// redrawn, a bounded number of times, so that a call always ends.
std::int64_t rand(Xoroshiro128Plus& g, std::int64_t max);

// Fisher-Yates from the back; sequences of 0 or 1 elements draw nothing.
template <typename T>
void shuffle(Xoroshiro128Plus& g, std::span<T> seq) {
    for (std::size_t i = seq.size(); i-- > 1;) {
        const auto j = static_cast<std::size_t>(rand(g, static_cast<std::int64_t>(i)));
        std::swap(seq[i], seq[j]);
    }
}

// Reads until one read succeeds with bytes that are not all zero, and seeds
// `g` from it (little-endian: bytes 0-7 give s0, 8-15 give s1). False, with
// `g` untouched, when a fixed number of reads all failed or gave zeros.
bool seedFrom(Xoroshiro128Plus& g, SeedReader read);

// The operating system's source: getrandom(2) on Linux, BCryptGenRandom with
// the system-preferred generator on Windows, getentropy (Web Crypto) in a web
// page.
bool readSystemRandom(SeedBytes& bytes);

// The process-wide generator that the plain functions below draw from.
extern Xoroshiro128Plus state;

// Seeds `state` from the operating system. If that fails, prints one line on
// standard error and exits with status 1 (the window is left to process exit).
void randomize();

std::int64_t rand(std::int64_t max);

template <typename T>
void shuffle(std::span<T> seq) {
    shuffle(state, seq);
}

}  // namespace shell
