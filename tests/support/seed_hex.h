// SPDX-License-Identifier: Zlib
// The fixed seeds that tests hand to the games: 32 hex digits, which the
// probe gives out in order as the operating system's 16 random bytes
// (PROBE_RANDOM=seed:<hex>). The one decoder of them, for the probe and the
// tests alike.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/random_source.h"

// The 16 bytes that 32 hex digits (either case) stand for, in order. False,
// with `bytes` unspecified, for any other text.
inline bool seedBytesFromHex(std::string_view hex, std::array<std::uint8_t, 16>& bytes) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    if (hex.size() != 2 * bytes.size()) {
        return false;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = digit(hex[2 * i]);
        const int low = digit(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

// The generator state that a game seeds from those bytes: little-endian,
// bytes 0-7 give s0 and 8-15 give s1. Worked out here rather than taken from
// seedFrom, so that a wrong byte order in the program shows up as another
// game. Empty (both words zero) for a text that is not a seed.
inline shell::Xoroshiro128Plus generatorFromSeedHex(std::string_view hex) {
    std::array<std::uint8_t, 16> bytes{};
    shell::Xoroshiro128Plus g;
    if (!seedBytesFromHex(hex, bytes)) {
        return g;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        (i < 8 ? g.s0 : g.s1) |= std::uint64_t{bytes[i]} << (8 * (i % 8));
    }
    return g;
}
