/*
 * Measures the empty band under the terrain and stamps a brush picture just above it. The band's
 * height serves as the base, and the index picks a brush-wide slot across the map. Pixels are
 * changed in place, and the covered box comes back, empty when nothing fell on the map.
 */
#include "battle/rules/StormRules.h"

#include <algorithm>
#include <cstdint>

int getBottomPixelHigh(const unsigned char* pixels, int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    const long total = static_cast<long>(width) * height;
    long empty = 0;
    while (empty < total && isEmptyPixel(pixels + (total - 1 - empty) * 4)) ++empty;
    // A partly empty row does not count: 250 empty pixels at width 100 give 2.
    return static_cast<int>(empty / width);
}

PixelBox stampStormBrush(const RgbaPicture& brush, int index, int base, unsigned char* pixels, int width, int height) {
    const int brushWidth = static_cast<std::int16_t>(brush.width);
    const int brushHeight = static_cast<std::int16_t>(brush.height);
    if (brushWidth <= 0 || brushHeight <= 0 || pixels == nullptr) return {};
    const long firstColumn = static_cast<long>(brushWidth) * index;
    // Rows run downwards: height 600, base 20 and a brush 100 high give 480, so rows 480 to 579
    // are stamped.
    const long firstRow = static_cast<long>(height) - base - brushHeight;
    const long top = std::max(firstRow, 0L);
    const long bottom = std::min(firstRow + brushHeight, static_cast<long>(height));
    const long left = std::max(firstColumn, 0L);
    const long right = std::min(firstColumn + brushWidth, static_cast<long>(width));
    if (top >= bottom || left >= right) return {};
    for (long row = top; row < bottom; ++row)
        for (long column = left; column < right; ++column)
            stampPixel(pixels + (row * width + column) * 4,
                       brush.bytes.data() +
                           (static_cast<std::size_t>(row - firstRow) * brushWidth + (column - firstColumn)) * 4);
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}
