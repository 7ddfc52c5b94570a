#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A rectangle of whole pixels, counted from a picture's top-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

/// Writable RGBA pixels, not premultiplied, with rows from the top.
struct Image {
    static constexpr int kBytesPerPixel = 4;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Image() = default;
    /// Fully transparent.
    Image(int width, int height) : width(width), height(height), pixels(size_t(width) * height * kBytesPerPixel) {}

    /// Decodes a resource. A missing or corrupt one gives nothing and is recorded as missing.
    static std::optional<Image> load(const std::string& name);
    bool savePng(const std::string& path) const;

    std::uint8_t* at(int column, int row) { return &pixels[(size_t(row) * width + column) * kBytesPerPixel]; }
    const std::uint8_t* at(int column, int row) const {
        return &pixels[(size_t(row) * width + column) * kBytesPerPixel];
    }
};

}  // namespace engine
