// SPDX-License-Identifier: Zlib
// Reference values of the falling-block picture, written out by hand so that
// the drawing is checked against numbers and not against its own formulas.
#pragma once

#include <array>

#include "shell/rgb.h"

struct PreviewReference {
    int leftPx;
    std::array<std::array<int, 2>, 4> squares;  // top-left corners, in cell order; 13x13 each
};

inline constexpr std::array<PreviewReference, 7> PreviewSquares = {{
    {645, {{{645, 80}, {660, 80}, {675, 80}, {690, 80}}}},  // I
    {660, {{{660, 80}, {675, 80}, {660, 95}, {675, 95}}}},  // O
    {652, {{{667, 80}, {652, 95}, {667, 95}, {682, 95}}}},  // T
    {652, {{{667, 80}, {682, 80}, {652, 95}, {667, 95}}}},  // S
    {652, {{{652, 80}, {667, 80}, {667, 95}, {682, 95}}}},  // Z
    {652, {{{652, 80}, {652, 95}, {667, 95}, {682, 95}}}},  // J
    {652, {{{682, 80}, {652, 95}, {667, 95}, {682, 95}}}},  // L
}};

// Ghost colours: each kind's colour with every channel halved.
inline constexpr std::array<shell::Rgb, 7> GhostColors = {{
    {0, 120, 120},  // I
    {120, 120, 0},  // O
    {80, 0, 120},   // T
    {0, 120, 0},    // S
    {120, 0, 0},    // Z
    {0, 0, 120},    // J
    {120, 80, 0},   // L
}};
