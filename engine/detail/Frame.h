#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::detail {

/// Whole pixels from the top left, the right and bottom edges outside.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    long long area() const { return empty() ? 0 : static_cast<long long>(right - left) * (bottom - top); }
    PixelBox intersection(const PixelBox& other) const;
    /// The smallest box around both; an empty one counts for nothing.
    PixelBox unite(const PixelBox& other) const;
    bool intersects(const PixelBox& other) const { return !intersection(other).empty(); }
    bool contains(const PixelBox& other) const {
        return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
    }
    bool operator==(const PixelBox&) const = default;
};

/// One picture or fill of a frame: a fan of vertices, in pixels of the frame.
struct Draw {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    PixelBox clip;
    int first = 0;
    int count = 0;
    /// The pixels it may touch, within its clip.
    PixelBox bounds;
    /// What decides its pixels: the texture and its contents, the blend, the clip and the vertices.
    std::uint64_t key = 0;
    /// The pixels that it surely draws over whole, when it is an opaque upright rectangle; found by `hideCovered`.
    PixelBox cover;
    /// False when a later draw hides it.
    bool shown = true;
    /// Its texels land one to a pixel, on whole pixels: no smoothing is needed.
    bool exact = false;
    /// Draws of one group (the tiles of one picture) never overlap.
    int group = 0;
    double pixels = 0;
};

/// A frame's draws, in order.
struct Frame {
    std::vector<SDL_Vertex> vertices;
    std::vector<Draw> draws;

    void clear() {
        vertices.clear();
        draws.clear();
        groups = 0;
    }
    /// Adds a fan; `identity` names the texture and its contents, and `group` one from `newGroup`, or none for a
    /// group of its own. False when it touches no pixel.
    bool add(SDL_Texture* texture, std::uint64_t identity, SDL_BlendMode mode, const PixelBox& clip,
             const SDL_Vertex* fan, int count, bool exact = false, int group = -1);
    int newGroup() { return ++groups; }
    int groups = 0;
};

/// Whether an upright fan of a texture of `texels` puts one texel on each pixel, on whole pixels.
bool isOneToOne(const SDL_Vertex* fan, int count, float texelsWide, float texelsHigh);

/// Whether the upright quad `next` carries on the upright quad `quad` past its second and third corners, in the same
/// colour and at the same rate of texels (of a texture of `texels`) to pixels: then the quad from `quad`'s first and
/// fourth corners to `next`'s second and third draws the pixels of both as they are drawn apart.
bool carriesOn(const SDL_Vertex* quad, const SDL_Vertex* next, float texelsWide, float texelsHigh);

/// Finds what each opaque rectangle covers, and marks as not shown the draws that later opaque rectangles hide
/// wholly, and those outside `screen`.
void hideCovered(Frame& frame, const PixelBox& screen);

/// Where drawing `box` may begin: at the first draw of the last picture whose opaque parts cover all of it. None
/// when nothing covers it whole.
std::optional<std::size_t> coverFrom(const Frame& frame, const PixelBox& box);

/// Whether `other` asks for the very draws of `one`, in its order; then it takes over which of them are shown and
/// what they cover.
bool sameDraws(const Frame& one, Frame& other);

/// Where two frames' shown draws differ: a few boxes within `screen`, together covering every pixel that differs.
std::vector<PixelBox> damage(const Frame& before, const Frame& after, const PixelBox& screen);

}  // namespace engine::detail
