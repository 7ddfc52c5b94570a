#pragma once

#include <SDL.h>

#include <memory>

#include "engine/Image.h"

namespace engine::detail {

template <auto Free>
struct Freeing {
    void operator()(auto* handle) const { Free(handle); }
};

/// Owns a C handle that `Free` releases.
template <class T, auto Free>
using Owned = std::unique_ptr<T, Freeing<Free>>;

using Surface = Owned<SDL_Surface, SDL_FreeSurface>;

/// A surface over the image's own pixels, for calls that only read it.
inline Surface surfaceOver(const Image& image) {
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                                      image.height, 8 * Image::kBytesPerPixel,
                                                      image.width * Image::kBytesPerPixel, SDL_PIXELFORMAT_RGBA32));
}

}  // namespace engine::detail
