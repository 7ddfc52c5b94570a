#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "battle/rules/MapPixels.h"

namespace terrain {

using Rgba = std::array<unsigned char, 4>;

constexpr Rgba kAir{0, 0, 0, 0};
constexpr Rgba kGround{120, 80, 40, 255};

/// A terrain picture to test on, with battle coordinates: (x, y) is row H - y.
struct Map {
    Map(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    unsigned char* data() { return pixels.data(); }
    unsigned char* at(int x, int y) { return pixels.data() + pixelIndex(x, y, width, height); }
    Rgba get(int x, int y) {
        const unsigned char* p = at(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    void set(int x, int y, Rgba colour) {
        unsigned char* p = at(x, y);
        for (int i = 0; i < 4; ++i) p[i] = colour[i];
    }
    /// Fills the box of points x0..x1, y0..y1, both ends included, clipped to 1..H.
    Map& fill(int x0, int x1, int y0, int y1, Rgba colour = kGround) {
        for (int x = std::max(x0, 0); x <= std::min(x1, width - 1); ++x)
            for (int y = std::max(y0, 1); y <= std::min(y1, height); ++y) set(x, y, colour);
        return *this;
    }

    int width;
    int height;
    std::vector<unsigned char> pixels;
};

/// Ground up to and including `top` across the whole width.
inline Map flat(int w, int h, int top) {
    return std::move(Map(w, h).fill(0, w - 1, 1, top));
}

/// A picture of one colour.
inline RgbaPicture picture(int w, int h, Rgba colour) {
    RgbaPicture result{w, h, {}};
    for (int i = 0; i < w * h; ++i) result.bytes.insert(result.bytes.end(), colour.begin(), colour.end());
    return result;
}

}  // namespace terrain
