#include "battle/rules/StormRules.h"

#include <cstdint>

int getBottomPixelHigh(const unsigned char* pixels, int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    const long total = static_cast<long>(width) * height;
    long empty = 0;
    while (empty < total && isEmptyPixel(pixels + (total - 1 - empty) * 4)) ++empty;
    return static_cast<int>(empty / width);
}

void stampStormBrush(const RgbaPicture& brush, int index, int base, unsigned char* pixels, int width, int height) {
    const int brushWidth = static_cast<std::int16_t>(brush.width);
    const int brushHeight = static_cast<std::int16_t>(brush.height);
    if (brushWidth <= 0 || brushHeight <= 0 || pixels == nullptr) return;
    const long left = static_cast<long>(brushWidth) * index;
    const long top = static_cast<long>(height) - base - brushHeight;
    for (int by = 0; by < brushHeight; ++by) {
        const long row = top + by;
        if (row < 0 || row >= height) continue;
        for (int bx = 0; bx < brushWidth; ++bx) {
            const long column = left + bx;
            if (column < 0 || column >= width) continue;
            stampPixel(pixels + (row * width + column) * 4,
                       brush.bytes.data() + (static_cast<std::size_t>(by) * brushWidth + bx) * 4);
        }
    }
}
