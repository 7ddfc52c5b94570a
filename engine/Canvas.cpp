#include "engine/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Texture.h"
#include "engine/detail/Sdl.h"

namespace engine {
namespace {

/// Colours are premultiplied, so the source always counts in full.
SDL_BlendMode blendMode(Blend blend) {
    const auto keeping = [](SDL_BlendFactor destination) {
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, destination, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                          destination, SDL_BLENDOPERATION_ADD);
    };
    static const SDL_BlendMode normal = keeping(SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    static const SDL_BlendMode additive = keeping(SDL_BLENDFACTOR_ONE);
    return blend == Blend::Normal ? normal : additive;
}

SDL_Color vertexColor(Paint paint) {
    const auto scaled = [&](int channel) { return static_cast<Uint8>((channel * paint.opacity + 127) / 255); };
    return {scaled(paint.color.r), scaled(paint.color.g), scaled(paint.color.b), scaled(kOpaque)};
}

/// What is drawn into: the window or a texture.
struct Target {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    /// From world coordinates to pixels counted from the top left.
    Transform toPixels;
    /// In world coordinates.
    Rect clip;
};

}  // namespace

struct Canvas::State {
    std::shared_ptr<SDL_Renderer> device;
    Target target;

    SDL_Texture* texture = nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    int batchCount = 0;

    void flush() {
        if (indices.empty()) return;
        if (texture) {
            SDL_SetTextureBlendMode(texture, mode);
        } else {
            SDL_SetRenderDrawBlendMode(device.get(), mode);
        }
        SDL_RenderGeometry(device.get(), texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
        ++batchCount;
    }

    void use(const Target& next) {
        flush();
        if (next.texture != target.texture) SDL_SetRenderTarget(device.get(), next.texture);
        target = next;
        const Rect pixels = target.toPixels(target.clip);
        const auto whole = [](float value) { return static_cast<int>(std::lround(value)); };
        const SDL_Rect clip{whole(pixels.x), whole(pixels.y), whole(pixels.right()) - whole(pixels.x),
                            whole(pixels.top()) - whole(pixels.y)};
        SDL_RenderSetClipRect(device.get(), &clip);
    }

    void drawWith(const Target& next, const std::function<void()>& draw) {
        const Target previous = target;
        use(next);
        draw();
        use(previous);
    }
};

Canvas::Canvas(std::shared_ptr<SDL_Renderer> device) : state_(std::make_unique<State>(State{std::move(device)})) {}

Canvas::~Canvas() = default;

void Canvas::drawFan(Texture* texture, std::span<const Vertex> fan, const Transform& toWorld, Paint paint) {
    State& state = *state_;
    SDL_Texture* const onDevice = texture ? texture->onDevice(state.device) : nullptr;
    if (paint.opacity <= 0 || (texture && !onDevice)) return;

    const bool covers = paint.blend == Blend::Normal && paint.opacity == kOpaque && (!texture || texture->isOpaque_);
    const SDL_BlendMode mode = covers ? SDL_BLENDMODE_NONE : blendMode(paint.blend);
    if (onDevice != state.texture || mode != state.mode) state.flush();
    state.texture = onDevice;
    state.mode = mode;

    const Transform toPixels = state.target.toPixels * toWorld;
    const Size textureSize = texture ? texture->size() : Size(1, 1);
    const SDL_Color color = vertexColor(paint);
    const int first = static_cast<int>(state.vertices.size());
    for (const Vertex& vertex : fan) {
        const Vec2 pixel = toPixels(vertex.position);
        // The device refuses a whole batch for one coordinate outside its texture.
        const SDL_FPoint source{std::clamp(vertex.source.x / textureSize.width, 0.0f, 1.0f),
                                std::clamp(vertex.source.y / textureSize.height, 0.0f, 1.0f)};
        state.vertices.push_back({{pixel.x, pixel.y}, color, source});
    }
    for (int corner = 2; corner < static_cast<int>(fan.size()); ++corner) {
        state.indices.insert(state.indices.end(), {first, first + corner - 1, first + corner});
    }
}

void Canvas::drawTexture(Texture& texture, const Rect& wholeSource, const Rect& wholeArea, const Transform& toWorld,
                         Paint paint) {
    // Clear borders leave what is under them as it was, so they are cut off: the fill is what drawing costs.
    const auto trimmed = [](float from, float to, float inkFrom, float inkTo) {
        return std::pair(from < to ? std::max(from, inkFrom) : std::min(from, inkTo),
                         from < to ? std::min(to, inkTo) : std::max(to, inkFrom));
    };
    const PixelRect& ink = texture.ink_;
    const auto [left, right] =
        trimmed(wholeSource.x, wholeSource.right(), static_cast<float>(ink.x), static_cast<float>(ink.x + ink.width));
    const auto [top, bottom] =
        trimmed(wholeSource.y, wholeSource.top(), static_cast<float>(ink.y), static_cast<float>(ink.y + ink.height));
    if ((left < right) != (wholeSource.x < wholeSource.right()) || left == right ||
        (top < bottom) != (wholeSource.y < wholeSource.top()) || top == bottom) {
        return;
    }
    Rect source = wholeSource;
    Rect area = wholeArea;
    if (left != wholeSource.x || right != wholeSource.right()) {
        const float scale = wholeArea.width / wholeSource.width;
        area.x = wholeArea.x + (left - wholeSource.x) * scale;
        area.width = (right - left) * scale;
        source.x = left;
        source.width = right - left;
    }
    if (top != wholeSource.y || bottom != wholeSource.top()) {
        // The source counts rows down from the top, the area up from the bottom.
        const float scale = wholeArea.height / wholeSource.height;
        area.y = wholeArea.y + (wholeSource.top() - bottom) * scale;
        area.height = (bottom - top) * scale;
        source.y = top;
        source.height = bottom - top;
    }
    if (!toWorld(area).intersects(state_->target.clip)) return;
    const std::array<Vertex, 4> corners{{{{area.x, area.y}, {source.x, source.top()}},
                                         {{area.right(), area.y}, {source.right(), source.top()}},
                                         {{area.right(), area.top()}, {source.right(), source.y}},
                                         {{area.x, area.top()}, {source.x, source.y}}}};
    drawFan(&texture, corners, toWorld, paint);
}

void Canvas::fill(const Rect& area, const Transform& toWorld, Paint paint) {
    const std::array<Vertex, 4> corners{
        {{{area.x, area.y}}, {{area.right(), area.y}}, {{area.right(), area.top()}}, {{area.x, area.top()}}}};
    drawFan(nullptr, corners, toWorld, paint);
}

void Canvas::clipped(const Rect& area, const std::function<void()>& draw) {
    Target narrowed = state_->target;
    narrowed.clip = narrowed.clip.intersection(area);
    // The device takes a clip of less than a pixel for none at all.
    const Rect pixels = narrowed.toPixels(narrowed.clip);
    if (pixels.width >= 1 && pixels.height >= 1) state_->drawWith(narrowed, draw);
}

void Canvas::drawInto(Texture& target, const std::function<void()>& draw) {
    SDL_Texture* const texture = target.onDevice(state_->device);
    if (!texture) return;
    const Transform toPixels = Transform::placing({0, target.height_}, 0, {1, -1});
    state_->drawWith({texture, target.width_, target.height_, toPixels, {{}, target.size()}}, draw);
}

void Canvas::drawFrame(Size design, PixelRect viewport, const std::function<void()>& draw) {
    SDL_Renderer* const device = state_->device.get();
    Target& window = state_->target;
    SDL_GetRendererOutputSize(device, &window.width, &window.height);
    SDL_SetRenderDrawColor(device, 0, 0, 0, kOpaque);
    SDL_RenderClear(device);
    state_->batchCount = 0;

    const Transform toPixels = Transform::placing({viewport.x, viewport.y + viewport.height}, 0,
                                                  {viewport.width / design.width, -viewport.height / design.height});
    state_->drawWith({nullptr, window.width, window.height, toPixels, {{}, design}}, draw);
}

Image Canvas::readPixels() {
    state_->flush();
    Image image(state_->target.width, state_->target.height);
    SDL_RenderReadPixels(state_->device.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                         image.width * Image::kBytesPerPixel);
    return image;
}

void Canvas::present() {
    SDL_RenderPresent(state_->device.get());
}

int Canvas::batchCount() const {
    return state_->batchCount;
}

}  // namespace engine
