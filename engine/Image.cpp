/*
 * Turns encoded pictures into tightly packed RGBA pixels and writes such pixels out as PNG.
 * Loading reads the bytes through the resource lookup, has SDL decode them, brings the result to
 * one pixel format and copies it; a failed decode is reported and yields no image.
 */
#include "engine/Image.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/detail/Sdl.h"

namespace engine {
namespace {

detail::Surface decode(const std::string& bytes) {
    // The final true makes SDL close the stream, also when decoding fails.
    detail::Surface surface(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), true));
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    return detail::Surface(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace

std::optional<Image> Image::load(const std::string& name) {
    const detail::Surface surface = decode(files::read(name).value_or(""));
    if (!surface) {
        reportMissing(name);
        return std::nullopt;
    }
    Image image(surface->w, surface->h);
    for (int row = 0; row < image.height; ++row) {
        // Copied row by row, since a surface's pitch may exceed width times 4, while the image has
        // no padding.
        std::memcpy(image.at(0, row), static_cast<const char*>(surface->pixels) + size_t(row) * surface->pitch,
                    size_t(image.width) * kBytesPerPixel);
    }
    return image;
}

bool Image::savePng(const std::string& path) const {
    const detail::Surface surface = detail::surfaceOver(*this);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace engine
