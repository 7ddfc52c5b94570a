#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/Trajectory.h"

// The battle terrain: 8-bit RGBA, rows stored from the top. The point (x, y) lies in row H - y and column x; valid
// points have 0 <= x < W and 1 <= y <= H. Shells stop at any alpha, feet only at alpha 255.

/// Size of the current terrain, set when a battle or the tutorial is built.
extern int mapWidth;
extern int mapHeight;
/// The live terrain pixels, owned by the terrain layer. Explosions and the storm stamp here.
extern unsigned char* ppData;
/// The round's copy of the live pixels, on which paths are computed and pre-stamp their craters.
extern unsigned char* mapCache;

/// Replaces `mapCache` with a fresh copy of `ppData`.
void updateMapCache();
/// Frees `mapCache`; harmless when there is none.
void freeMapCache();

/// Float to int as the hardware truncates, but defined for every input: not-a-number and values out of range give
/// INT_MIN, so all clients agree even on a path that left the map far behind.
inline int truncateToInt(float value) {
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return INT_MIN;
    return static_cast<int>(value);
}

inline std::size_t pixelIndex(int x, int y, int width, int height) {
    return (static_cast<std::size_t>(height - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}
/// All four bytes 0.
inline bool isEmptyPixel(const unsigned char* pixel) {
    return pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0 && pixel[3] == 0;
}

/// Solid for a bouncing or flying shell: the sides and the bottom are solid, above the top is air.
inline bool isPixel(float px, float py, const unsigned char* pixels, int width, int height) {
    const int x = truncateToInt(px);
    if (x >= width || x < 0) return true;
    const int row = truncateToInt(static_cast<float>(height) - py);
    if (row < 0) return false;
    if (py < 0 || row >= height) return true;
    return pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
                  3] != 0;
}
/// Any colour in the pixel; false off the map.
bool pointIsExistence(const unsigned char* pixels, int width, int height, int x, int y);
/// Touching edges intersect.
bool isIntersectingRect(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2);
/// Wall-clock milliseconds, wrapped into an int.
int millisecondNow();
std::string floatToChar(float value);

/// A decoded picture: unpremultiplied RGBA, rows from the top.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bytes;
};

/// Crater pictures by id, each decoded once. A picture that cannot be decoded is asked for again next time.
class CraterCache {
public:
    using Loader = std::function<std::optional<RgbaPicture>(int craterId)>;

    explicit CraterCache(Loader loader) : loader_(std::move(loader)) {}

    /// Null when the picture cannot be had.
    const RgbaPicture* find(int craterId) const;

private:
    Loader loader_;
    mutable std::map<int, RgbaPicture> pictures_;
};

/// The per-pixel stamping rule shared by craters and the storm: red 255 keeps the terrain, air stays air, a
/// half-transparent edge is never scorched, alpha 0 cuts a hole, and any other alpha scorches.
void stampPixel(unsigned char* terrain, const unsigned char* brush);

/// A box of pixels in picture terms: columns from the left, rows from the top. Empty when nothing was touched.
struct PixelBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

/// Stamps a crater picture centred on (x, y) and gives the part of the map it covered, so that only that part of the
/// texture needs refreshing. A null picture stamps nothing.
PixelBox changeDemageMap(const RgbaPicture* crater, float x, float y, int width, int height, unsigned char* pixels);
/// The same, by crater id.
PixelBox changeDemageMap(const CraterCache& craters, int craterId, float x, float y, int width, int height,
                         unsigned char* pixels);
/// The box holding both.
PixelBox unite(const PixelBox& a, const PixelBox& b);

/// One entry of a circle table: an even angle in degrees and the offset at that angle.
struct CircleOffset {
    int angle = 0;
    float x = 0;
    float y = 0;
};
using CircleTable = std::array<CircleOffset, 180>;

/// The offsets (r cos a, r sin a) for a = 0, 2, ..., 358.
CircleTable getBullteCircumference(int radius);
