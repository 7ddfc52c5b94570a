#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The one typeface, found through fontconfig.
namespace engine::detail::typeface {

/// How much of each pixel the glyphs cover, with rows from the top.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;

    Coverage(int width, int height) : width(width), height(height), alpha(size_t(width) * height) {}
    /// Keeps the larger value; harmless outside.
    void cover(int column, int row, int value) {
        if (column < 0 || column >= width || row < 0 || row >= height) return;
        std::uint8_t& pixel = alpha[size_t(row) * width + column];
        if (value > pixel) pixel = static_cast<std::uint8_t>(value);
    }
};

/// False when the system has no font at all.
bool isAvailable();
/// `line` is valid UTF-8.
int width(const std::string& line, float fontSize);
void draw(const std::string& line, float fontSize, int left, int baseline, Coverage& into);

}  // namespace engine::detail::typeface
