/*
 * Holds the shared terrain state and the operations that cut and scorch it. The size and ppData
 * must be set before updateMapCache, which copies the live pixels into a private buffer that
 * mapCache then points to. A crater id goes through CraterCache::find to a picture,
 * changeDemageMap clips that picture to the map, and stampPixel decides the outcome for each
 * pixel. The covered area comes back as a PixelBox, and unite merges several of them. The stamping
 * works on whichever buffer it is given, live or copied.
 */
#include "battle/rules/MapPixels.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

int mapWidth = 0;
int mapHeight = 0;
unsigned char* ppData = nullptr;
unsigned char* mapCache = nullptr;

namespace {

// Owns the bytes that mapCache points to. A pointer saved from mapCache goes stale when the map
// size changes or the cache is freed.
std::unique_ptr<unsigned char[]> cacheStorage;
std::size_t cacheSize = 0;

}  // namespace

void updateMapCache() {
    const std::size_t size = mapWidth > 0 && mapHeight > 0
                                 ? static_cast<std::size_t>(mapWidth) * static_cast<std::size_t>(mapHeight) * 4
                                 : 0;
    // Each round copies the whole terrain: a buffer of the right size is reused rather than allocated afresh.
    if (!cacheStorage || cacheSize != size) {
        // Left uninitialised because the copy or the zero fill below writes every byte.
        cacheStorage = std::make_unique_for_overwrite<unsigned char[]>(size);
        cacheSize = size;
    }
    if (size > 0) {
        if (ppData != nullptr)
            std::memcpy(cacheStorage.get(), ppData, size);
        else
            std::memset(cacheStorage.get(), 0, size);
    }
    mapCache = cacheStorage.get();
}

void freeMapCache() {
    cacheStorage.reset();
    cacheSize = 0;
    mapCache = nullptr;
}

bool pointIsExistence(const unsigned char* pixels, int width, int height, int x, int y) {
    if (x < 0 || x >= width || y < 0 || y >= height) return false;
    // y = 0 names row H, one past the picture: the rows kept are 1..H.
    if (y == 0) return false;
    const unsigned char* pixel = pixels + pixelIndex(x, y, width, height);
    // Alpha is not consulted: opaque black counts as absent here, although isEmptyPixel treats it
    // as ground.
    return pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0;
}

bool isIntersectingRect(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2) {
    return !(x1 + w1 < x2 || x2 + w2 < x1 || y1 + h1 < y2 || y2 + h2 < y1);
}

int millisecondNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count() % 1000000;
    // Milliseconds since the epoch exceed an int, so the value wraps through unsigned and may be
    // negative. A single reading is no date.
    return static_cast<int>(static_cast<unsigned>(seconds * 1000 + micros / 1000));
}

std::string floatToChar(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

const RgbaPicture* CraterCache::find(int craterId) const {
    if (auto known = pictures_.find(craterId); known != pictures_.end()) return &known->second;
    if (!loader_) return nullptr;
    std::optional<RgbaPicture> picture = loader_(craterId);
    // The stamping loop indexes bytes by width and height without further checks, so a picture
    // with too few bytes must be turned away here.
    if (!picture || picture->width <= 0 || picture->height <= 0 ||
        picture->bytes.size() <
            static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4)
        return nullptr;
    // Map nodes do not move and none is erased here, so the returned pointer stays valid as long
    // as the cache lives.
    return &pictures_.emplace(craterId, std::move(*picture)).first->second;
}

void stampPixel(unsigned char* terrain, const unsigned char* brush) {
    if (brush[0] == 255) return;
    if (isEmptyPixel(terrain)) return;
    if (terrain[3] != 255 && brush[3] != 0) return;
    if (brush[3] == 0) {
        std::memcpy(terrain, brush, 4);
        return;
    }
    // The factor is 1/256. Brush alpha 128 gives 0.5, so a brush value of 40 over terrain 200
    // leaves 120; even alpha 255 keeps a trace of the old colour.
    const double opacity = brush[3] * 0.00390625;
    for (int channel = 0; channel < 3; ++channel)
        terrain[channel] = static_cast<unsigned char>(
            static_cast<unsigned>(brush[channel] * opacity + terrain[channel] * (1 - opacity)));
    terrain[3] = 255;
}

PixelBox changeDemageMap(const RgbaPicture* crater, float x, float y, int width, int height, unsigned char* pixels) {
    if (crater == nullptr || pixels == nullptr) return {};
    // Sizes are read as 16-bit values, as the picture header stores them.
    const int pictureWidth = static_cast<std::int16_t>(crater->width);
    const int pictureHeight = static_cast<std::int16_t>(crater->height);
    if (pictureWidth <= 0 || pictureHeight <= 0) return {};
    const int centreColumn = truncateToInt(x);
    const int centreRow = truncateToInt(static_cast<float>(height) - y);
    if (centreColumn == INT_MIN || centreRow == INT_MIN) return {};
    // An odd picture loses its last row and column.
    const long firstRow = static_cast<long>(centreRow) - pictureHeight / 2;
    // With height 600, y = 450 and a picture 61 rows high, the centre row is 150, firstRow is 120
    // and the rows stamped are 120 to 179.
    const long firstColumn = static_cast<long>(centreColumn) - pictureWidth / 2;
    const long top = std::max(firstRow, 0L);
    const long bottom = std::min(firstRow + 2 * (pictureHeight / 2), static_cast<long>(height));
    const long left = std::max(firstColumn, 0L);
    const long right = std::min(firstColumn + 2 * (pictureWidth / 2), static_cast<long>(width));
    if (top >= bottom || left >= right) return {};
    // Picture positions count from the unclipped firstRow and firstColumn, so a crater over the
    // edge stays aligned: with firstRow = -10, map row 0 reads picture row 10.
    for (long row = top; row < bottom; ++row)
        for (long column = left; column < right; ++column)
            stampPixel(pixels + (row * width + column) * 4,
                       crater->bytes.data() +
                           (static_cast<std::size_t>(row - firstRow) * pictureWidth + (column - firstColumn)) * 4);
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

PixelBox changeDemageMap(const CraterCache& craters, int craterId, float x, float y, int width, int height,
                         unsigned char* pixels) {
    return changeDemageMap(craters.find(craterId), x, y, width, height, pixels);
}

PixelBox unite(const PixelBox& a, const PixelBox& b) {
    // An empty box must not take part, or its zero corner would stretch the result to the map's
    // top left. Boxes {10, 20, 5, 5} and {30, 10, 10, 10} unite to {10, 10, 30, 15}.
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    const int right = std::max(a.left + a.width, b.left + b.width);
    const int bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

CircleTable getBullteCircumference(int radius) {
    CircleTable table;
    for (int i = 0; i < 180; ++i) {
        const int angle = 2 * i;
        // Entry i holds angle 2i, so 90 degrees is entry 45. A more exact pi would shift the
        // offsets slightly.
        const auto radians = static_cast<float>(angle * 3.1416 / 180);
        table[i] = {angle, static_cast<float>(radius) * std::cos(radians),
                    static_cast<float>(radius) * std::sin(radians)};
    }
    return table;
}
