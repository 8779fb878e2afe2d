// SPDX-License-Identifier: Zlib
#include "shell/random_source.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "shell/failure_line.h"

#if defined(_WIN32)
#include <windows.h>
// bcrypt.h uses the types that windows.h declares, so it must come after it.
#include <bcrypt.h>
#elif defined(__EMSCRIPTEN__)
#include <unistd.h>
#else
#include <sys/random.h>
#include <sys/types.h>
#endif

namespace shell {

namespace {

// A source that fails or gives zeros this many times in a row is broken.
constexpr int maxSeedReads = 8;

// A draw is rejected with a chance below one half, so a long run of
// rejections is all but impossible; the last draw is used as it is, so that a
// call always ends.
constexpr int maxDrawsPerRand = 22;

}  // namespace

Xoroshiro128Plus state;

std::uint64_t next(Xoroshiro128Plus& g) {
    const std::uint64_t result = g.s0 + g.s1;
    const std::uint64_t t = g.s0 ^ g.s1;
    g.s0 = std::rotl(g.s0, 55) ^ t ^ (t << 14);
    g.s1 = std::rotl(t, 36);
    return result;
}

std::int64_t rand(Xoroshiro128Plus& g, std::int64_t max) {
    if (max == 0) {
        return 0;
    }
    const auto range = static_cast<std::uint64_t>(max) + 1;
    // 2^64 mod range: the size of the incomplete block at the top.
    const std::uint64_t incomplete = (0 - range) % range;
    const std::uint64_t lastAccepted = std::numeric_limits<std::uint64_t>::max() - incomplete;
    std::uint64_t x = next(g);
    for (int draws = 1; draws < maxDrawsPerRand && x > lastAccepted; ++draws) {
        x = next(g);
    }
    return static_cast<std::int64_t>(x % range);
}

bool seedFrom(Xoroshiro128Plus& g, SeedReader read) {
    for (int attempt = 0; attempt < maxSeedReads; ++attempt) {
        SeedBytes bytes{};
        if (!read(bytes)) {
            continue;
        }
        std::uint64_t s0 = 0;
        std::uint64_t s1 = 0;
        for (int i = 7; i >= 0; --i) {
            s0 = (s0 << 8) | bytes[static_cast<std::size_t>(i)];
            s1 = (s1 << 8) | bytes[static_cast<std::size_t>(i) + 8];
        }
        if ((s0 | s1) != 0) {
            g.s0 = s0;
            g.s1 = s1;
            return true;
        }
    }
    return false;
}

bool readSystemRandom(SeedBytes& bytes) {
#if defined(_WIN32)
    const NTSTATUS status =
        BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(bytes.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    return status == 0;
#elif defined(__EMSCRIPTEN__)
    // The browser's Web Crypto; Emscripten has no getrandom.
    return getentropy(bytes.data(), bytes.size()) == 0;
#else
    return getrandom(bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
#endif
}

void randomize() {
    if (!seedFrom(state, readSystemRandom)) {
        writeFailureLine(stderr, "Cannot initialise the random generator state: ",
                         "the operating system's random source does not work");
        std::exit(1);
    }
}

std::int64_t rand(std::int64_t max) {
    return rand(state, max);
}

}  // namespace shell
