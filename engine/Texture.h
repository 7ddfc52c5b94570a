#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// A picture ready to be drawn. It reaches the graphics device when it is first drawn.
class Texture {
public:
    /// The cached texture of a resource. A missing or corrupt one gives null, and the miss is not cached.
    static std::shared_ptr<Texture> load(const std::string& name);
    /// Forgets cached textures, by resource name or full path; sprites that show them keep their picture.
    static void drop(const std::string& name);
    static void dropAll();
    /// Forgets those that nothing shows.
    static void dropUnused();

    explicit Texture(Image image);
    /// A clear texture that can be drawn into.
    Texture(int width, int height);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    Size size() const { return {width_, height_}; }
    /// Takes over one rectangle, clipped to the picture, from an image of the texture's size.
    void refresh(const Image& image, PixelRect area);

private:
    friend class Canvas;

    SDL_Texture* onDevice(const std::shared_ptr<SDL_Renderer>& device);
    void upload(const Image& image, PixelRect area);
    /// Names this texture with its present contents: it differs from every other texture's and from its own
    /// before any change.
    std::uint64_t identity() const { return serial_ << kVersionBits | (version_ & kVersionMask); }
    void changed() { ++version_; }

    enum class Tile : std::uint8_t { Clear, Opaque, Mixed };
    /// Pictures larger than this are drawn in tiles: the clear ones are left out and the opaque ones need no blending.
    static constexpr int kTileSize = 64;
    /// What the tile is, with the texel around it that smoothing reaches; all Mixed when the texture has no tiles.
    Tile tileAt(int column, int row) const {
        return tiles_.empty() ? Tile::Mixed : tiles_[static_cast<std::size_t>(row * tileColumns_ + column)];
    }
    bool hasTiles() const { return !tiles_.empty(); }
    void classifyTiles(const Image& image, PixelRect area);

    static constexpr int kVersionBits = 24;
    static constexpr std::uint64_t kVersionMask = (std::uint64_t{1} << kVersionBits) - 1;

    std::uint64_t serial_;
    std::uint64_t version_ = 0;
    int width_;
    int height_;
    bool isTarget_ = false;
    /// Without any transparency it can be drawn without blending, which software drawing feels.
    bool isOpaque_ = false;
    /// Where the picture is not clear, and a texel around it that smoothing reaches, from the top-left corner.
    PixelRect ink_;
    std::vector<Tile> tiles_;
    int tileColumns_ = 0;
    Image waiting_;
    SDL_Texture* texture_ = nullptr;
    std::weak_ptr<SDL_Renderer> device_;
};

}  // namespace engine
