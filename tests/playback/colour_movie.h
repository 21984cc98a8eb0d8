// The movie the movie tests play: solid colours in a known order, made at build time.
#pragma once

#include <array>

namespace colour_movie {

struct Colour {
    int red, green, blue;
};

// Each colour holds kFramesEach frames of 1/25 s; a pass through the file is kFrames frames.
// Colours well inside what MPEG's colour conversion carries back within a few steps.
constexpr std::array<Colour, 4> kColours{{{200, 40, 40}, {40, 160, 60}, {40, 60, 200}, {230, 230, 230}}};
constexpr int kFramesEach = 2;
constexpr int kFrames = static_cast<int>(kColours.size()) * kFramesEach;
constexpr int kFps = 25;
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// The colour of frame n of a run (1, 2, ... across every repeat).
constexpr Colour colour_of(unsigned long long n)
{
    return kColours[((n - 1) % kFrames) / kFramesEach];
}

}  // namespace colour_movie
