#pragma once

#include <functional>
#include <memory>
#include <span>

#include "engine/Geometry.h"
#include "engine/Image.h"

struct SDL_Renderer;

namespace engine {

class Texture;

enum class Blend {
    Normal,
    /// Adds to the destination's colour and to its alpha.
    Additive,
};

struct Paint {
    Color color = kWhite;
    int opacity = kOpaque;
    Blend blend = Blend::Normal;
};

/// Collects triangles and hands each run that shares a texture and a blend to the device in one call.
class Canvas {
public:
    struct Vertex {
        Vec2 position;
        /// In pixels from the texture's top-left corner.
        Vec2 source;
    };

    explicit Canvas(std::shared_ptr<SDL_Renderer> device);
    ~Canvas();

    /// Draws the part `source` of a texture (from its top-left corner) onto the rectangle `area` of a node.
    void drawTexture(Texture& texture, const Rect& source, const Rect& area, const Transform& toWorld, Paint paint);
    /// Draws the triangles that fan out from the first vertex; without a texture, in plain colour.
    void drawFan(Texture* texture, std::span<const Vertex> fan, const Transform& toWorld, Paint paint);
    void fill(const Rect& area, const Transform& toWorld, Paint paint);

    /// Runs `draw` with everything outside a world rectangle cut off.
    void clipped(const Rect& area, const std::function<void()>& draw);
    /// Runs `draw` with a target texture in place of the window, one unit to a pixel.
    void drawInto(Texture& target, const std::function<void()>& draw);
    /// Clears the window and runs `draw` with `design` fitted into its pixel rectangle `viewport`.
    void drawFrame(Size design, PixelRect viewport, const std::function<void()>& draw);

    /// The window's pixels, or inside `drawInto` the target's.
    Image readPixels();
    void present();
    /// Calls made to the device since the frame began.
    int batchCount() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
