/*
 * Keeps pictures by name, works out where they are clear or opaque, and hands their pixels to the
 * graphics device. Construction scans the image and keeps it in waiting_; the first call of
 * onDevice creates the device texture, uploads the pixels and releases that copy. From then on
 * refresh writes to the device, whereas before it patches the waiting copy. The opacity, ink and
 * tile records describe the contents for drawing, so a change of pixels must update them too.
 */
#include "engine/Texture.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Files.h"
#include "engine/detail/Sdl.h"

namespace engine {
namespace {

constexpr int kAlpha = 3;

// Each entry holds a share of its texture, so one that nothing else holds has a use count of 1.
std::unordered_map<std::string, std::shared_ptr<Texture>> cache;
std::uint64_t texturesMade = 0;

/// The device holds premultiplied pixels, so that smoothing leaves no dark fringe at transparent edges.
Image premultiplied(const Image& image, PixelRect area) {
    Image result(area.width, area.height);
    for (int row = 0; row < area.height; ++row) {
        const std::uint8_t* from = image.at(area.x, area.y + row);
        std::uint8_t* to = result.at(0, row);
        for (int left = area.width; left > 0; --left, from += Image::kBytesPerPixel, to += Image::kBytesPerPixel) {
            const unsigned alpha = from[kAlpha];
            // Adding 127 rounds to the nearest value: a channel of 3 at alpha 128 is 384 / 255,
            // about 1.5, and gives 2 instead of 1.
            for (int channel = 0; channel < kAlpha; ++channel) to[channel] = (from[channel] * alpha + 127) / 255;
            to[kAlpha] = alpha;
        }
    }
    return result;
}

bool isOpaque(const Image& image) {
    for (size_t index = kAlpha; index < image.pixels.size(); index += Image::kBytesPerPixel) {
        if (image.pixels[index] != kOpaque) return false;
    }
    return true;
}

/// The smallest rectangle outside which every pixel is clear, widened by one pixel; empty for a clear picture.
PixelRect inkOf(const Image& image) {
    // The right and bottom bounds are exclusive, and the starting values are inverted so that a
    // clear picture leaves left >= right. A single inked pixel at (5, 7), away from the edges,
    // gives {4, 6, 3, 3}.
    int left = image.width;
    int right = 0;
    int top = image.height;
    int bottom = 0;
    for (int row = 0; row < image.height; ++row) {
        const std::uint8_t* pixel = image.at(0, row);
        for (int column = 0; column < image.width; ++column, pixel += Image::kBytesPerPixel) {
            if (pixel[kAlpha] == 0) continue;
            left = std::min(left, column);
            right = std::max(right, column + 1);
            top = std::min(top, row);
            bottom = std::max(bottom, row + 1);
        }
    }
    if (left >= right) return {};
    left = std::max(left - 1, 0);
    top = std::max(top - 1, 0);
    right = std::min(right + 1, image.width);
    bottom = std::min(bottom + 1, image.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace

std::shared_ptr<Texture> Texture::load(const std::string& name) {
    if (const auto found = cache.find(name); found != cache.end()) return found->second;
    auto image = Image::load(name);
    if (!image) return nullptr;
    return cache[name] = std::make_shared<Texture>(std::move(*image));
}

void Texture::drop(const std::string& name) {
    // The cache is keyed by the name as load received it, so one picture may be there under its
    // short name and its full path. With a search folder "res/", dropping "res/a.png" also erases
    // "a.png".
    cache.erase(name);
    cache.erase(files::resolve(name));
    for (const std::string& folder : files::searchPaths()) {
        if (name.starts_with(folder)) cache.erase(name.substr(folder.size()));
    }
}

void Texture::dropAll() {
    cache.clear();
}

void Texture::dropUnused() {
    std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

// Members are initialized in the order of their declaration, so waiting_ takes the pixels only
// after isOpaque and inkOf have read them. The body must read waiting_, as the image has been
// moved from.
Texture::Texture(Image image)
    : serial_(++texturesMade),
      width_(image.width),
      height_(image.height),
      isOpaque_(isOpaque(image)),
      ink_(isOpaque_ ? PixelRect{0, 0, width_, height_} : inkOf(image)),
      waiting_(std::move(image)) {
    if (width_ > kTileSize || height_ > kTileSize) {
        // Rounds up so that a partial tile counts: a width of 130 gives 193 / 64 = 3 columns.
        tileColumns_ = (width_ + kTileSize - 1) / kTileSize;
        tiles_.resize(static_cast<std::size_t>(tileColumns_) * ((height_ + kTileSize - 1) / kTileSize));
        classifyTiles(waiting_, {0, 0, width_, height_});
    }
}

void Texture::classifyTiles(const Image& image, PixelRect area) {
    if (tiles_.empty()) return;
    const int rows = static_cast<int>(tiles_.size()) / tileColumns_;
    const bool readable = image.width == width_ && image.height == height_;
    // A texel changed at the edge of a tile also changes what its neighbour's smoothing reaches.
    const int firstColumn = std::max((area.x - 1) / kTileSize, 0);
    // An area with x = 64 and width 64 covers column 1 alone, but reclassifies columns 0 to 2.
    const int lastColumn = std::min((area.x + area.width) / kTileSize, tileColumns_ - 1);
    const int firstRow = std::max((area.y - 1) / kTileSize, 0);
    const int lastRow = std::min((area.y + area.height) / kTileSize, rows - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int left = std::max(column * kTileSize - 1, 0);
            const int right = std::min((column + 1) * kTileSize + 1, width_);
            const int top = std::max(row * kTileSize - 1, 0);
            const int bottom = std::min((row + 1) * kTileSize + 1, height_);
            // An image of another size cannot be read at these coordinates. Both flags then start
            // true, the scan is skipped and the tile becomes Mixed, which claims nothing about its
            // pixels.
            bool anyInk = !readable;
            bool anyClear = !readable;
            for (int y = top; y < bottom && !(anyInk && anyClear); ++y) {
                const std::uint8_t* pixel = image.at(left, y) + kAlpha;
                for (int x = left; x < right; ++x, pixel += Image::kBytesPerPixel) {
                    anyInk |= *pixel != 0;
                    // Anything short of full opacity counts here, so a half-transparent pixel sets
                    // both flags and makes the tile Mixed.
                    anyClear |= *pixel != kOpaque;
                }
            }
            tiles_[static_cast<std::size_t>(row * tileColumns_ + column)] =
                !anyInk ? Tile::Clear : (anyClear ? Tile::Mixed : Tile::Opaque);
        }
    }
}

Texture::Texture(int width, int height) : Texture(Image(std::max(width, 1), std::max(height, 1))) {
    isTarget_ = true;
    // Drawing may put ink anywhere, so the bounds found in the initial image cannot be kept.
    ink_ = {0, 0, width_, height_};
    // What is drawn into it is not known here.
    tiles_.clear();
}

Texture::~Texture() {
    // A device that is gone took its textures with it.
    if (texture_ && !device_.expired()) SDL_DestroyTexture(texture_);
}

void Texture::refresh(const Image& image, PixelRect area) {
    // The far edges are taken before x and y are clamped: x = -5 with width 20 ends at 15, and
    // clamping first would move that end to 20.
    const int right = std::min({area.x + area.width, width_, image.width});
    const int bottom = std::min({area.y + area.height, height_, image.height});
    area.x = std::max(area.x, 0);
    area.y = std::max(area.y, 0);
    area.width = right - area.x;
    area.height = bottom - area.y;
    if (area.width <= 0 || area.height <= 0) return;
    changed();
    // The picture is not scanned again, so opacity is given up and the ink below only grows, even
    // if the new pixels are clear.
    isOpaque_ = false;
    const int inkRight = std::min(std::max(ink_.x + ink_.width, right + 1), width_);
    const int inkBottom = std::min(std::max(ink_.y + ink_.height, bottom + 1), height_);
    // Empty ink starts at the area instead of stretching from the corner. For an area {10, 20, 5,
    // 5} inside a picture of 100 by 100 the result is {9, 19, 7, 7}.
    if (ink_.width <= 0 || ink_.height <= 0) ink_ = {area.x, area.y, 0, 0};
    ink_.x = std::max(std::min(ink_.x, area.x - 1), 0);
    ink_.y = std::max(std::min(ink_.y, area.y - 1), 0);
    ink_.width = inkRight - ink_.x;
    ink_.height = inkBottom - ink_.y;
    classifyTiles(image, area);
    // No waiting pixels means that onDevice has already taken them.
    if (waiting_.pixels.empty()) return upload(image, area);
    for (int row = area.y; row < bottom; ++row) {
        std::copy_n(image.at(area.x, row), area.width * Image::kBytesPerPixel, waiting_.at(area.x, row));
    }
}

void Texture::upload(const Image& image, PixelRect area) {
    if (!texture_ || device_.expired()) return;
    const SDL_Rect target{area.x, area.y, area.width, area.height};
    // The premultiplied copy holds just the area, so its row length comes from the area's width
    // and not the image's. The temporary lives until the call returns.
    SDL_UpdateTexture(texture_, &target, premultiplied(image, area).pixels.data(), area.width * Image::kBytesPerPixel);
}

SDL_Texture* Texture::onDevice(const std::shared_ptr<SDL_Renderer>& device) {
    if (!waiting_.pixels.empty()) {
        // The device and texture must be set before upload, which does nothing without them.
        device_ = device;
        texture_ = SDL_CreateTexture(device.get(), SDL_PIXELFORMAT_RGBA32,
                                     isTarget_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width_, height_);
        upload(waiting_, {0, 0, width_, height_});
        waiting_ = {};
    }
    // Once the device is gone the stored pointer is stale, so null is returned in its place.
    return device_.expired() ? nullptr : texture_;
}

}  // namespace engine
