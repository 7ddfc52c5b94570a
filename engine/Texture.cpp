#include "engine/Texture.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Files.h"
#include "engine/detail/Sdl.h"

namespace engine {
namespace {

constexpr int kAlpha = 3;

std::unordered_map<std::string, std::shared_ptr<Texture>> cache;

/// The device holds premultiplied pixels, so that smoothing leaves no dark fringe at transparent edges.
Image premultiplied(const Image& image, PixelRect area) {
    Image result(area.width, area.height);
    for (int row = 0; row < area.height; ++row) {
        const std::uint8_t* from = image.at(area.x, area.y + row);
        std::uint8_t* to = result.at(0, row);
        for (int left = area.width; left > 0; --left, from += Image::kBytesPerPixel, to += Image::kBytesPerPixel) {
            const unsigned alpha = from[kAlpha];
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

}  // namespace

std::shared_ptr<Texture> Texture::load(const std::string& name) {
    if (const auto found = cache.find(name); found != cache.end()) return found->second;
    auto image = Image::load(name);
    if (!image) return nullptr;
    return cache[name] = std::make_shared<Texture>(std::move(*image));
}

void Texture::drop(const std::string& name) {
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

Texture::Texture(Image image)
    : width_(image.width), height_(image.height), isOpaque_(isOpaque(image)), waiting_(std::move(image)) {}

Texture::Texture(int width, int height) : Texture(Image(std::max(width, 1), std::max(height, 1))) {
    isTarget_ = true;
}

Texture::~Texture() {
    // A device that is gone took its textures with it.
    if (texture_ && !device_.expired()) SDL_DestroyTexture(texture_);
}

void Texture::refresh(const Image& image, PixelRect area) {
    const int right = std::min({area.x + area.width, width_, image.width});
    const int bottom = std::min({area.y + area.height, height_, image.height});
    area.x = std::max(area.x, 0);
    area.y = std::max(area.y, 0);
    area.width = right - area.x;
    area.height = bottom - area.y;
    if (area.width <= 0 || area.height <= 0) return;
    isOpaque_ = false;
    if (waiting_.pixels.empty()) return upload(image, area);
    for (int row = area.y; row < bottom; ++row) {
        std::copy_n(image.at(area.x, row), area.width * Image::kBytesPerPixel, waiting_.at(area.x, row));
    }
}

void Texture::upload(const Image& image, PixelRect area) {
    if (!texture_ || device_.expired()) return;
    const SDL_Rect target{area.x, area.y, area.width, area.height};
    SDL_UpdateTexture(texture_, &target, premultiplied(image, area).pixels.data(), area.width * Image::kBytesPerPixel);
}

SDL_Texture* Texture::onDevice(const std::shared_ptr<SDL_Renderer>& device) {
    if (!waiting_.pixels.empty()) {
        device_ = device;
        texture_ = SDL_CreateTexture(device.get(), SDL_PIXELFORMAT_RGBA32,
                                     isTarget_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width_, height_);
        upload(waiting_, {0, 0, width_, height_});
        waiting_ = {};
    }
    return device_.expired() ? nullptr : texture_;
}

}  // namespace engine
