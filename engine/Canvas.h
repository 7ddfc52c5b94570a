#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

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
///
/// What a frame draws into the window is first collected whole. Pictures wholly hidden under opaque ones are left
/// out, and the frame is compared with the one before: only where it differs are pixels drawn again, in the window
/// when it keeps its picture once presented, or else into a picture of the frame kept for that, which is then copied
/// to the window. A frame like the last one draws nothing at all.
class Canvas {
public:
    struct Vertex {
        Vec2 position;
        /// In pixels from the texture's top-left corner.
        Vec2 source;
    };

    /// What the last frame cost the device.
    struct FrameCost {
        /// Calls made to the device.
        int batches = 0;
        /// Pictures and fills asked for, and those of them drawn.
        int asked = 0;
        int drawn = 0;
        /// Pixels that the drawn triangles cover, blended or not, copies of the kept frame included.
        double pixels = 0;
        double blendedPixels = 0;
    };

    /// Shows parts of the window's hidden picture, in pixels from its top left, leaving that picture as it was.
    using PartPresenter = std::function<void(std::span<const PixelRect>)>;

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
    /// Runs `draw` with `design` fitted into the window's pixel rectangle `viewport`, and brings the window's
    /// picture up to date with it. Unless `always`, a frame that looks as the last one shown does is not drawn at
    /// all; the answer says whether the window's picture was drawn.
    bool drawFrame(Size design, PixelRect viewport, const std::function<void()>& draw, bool always = true);
    /// The window shows none of what was drawn, as after it was uncovered: the next frame is drawn whole.
    void forgetShown();
    /// Whether the window still holds a frame's picture after it was presented, so that the next may be drawn into
    /// it only where it differs. Off at first.
    void setWindowKeepsPictures(bool keeps);
    /// Presents by showing only what was drawn since the last present; the window then keeps its picture.
    void presentPartsWith(PartPresenter presenter);

    /// The window's pixels, or inside `drawInto` the target's.
    Image readPixels();
    /// Waits until the device has drawn all that was asked of it, so that presenting then costs little.
    void finish();
    void present();
    /// Calls made to the device in the last frame drawn.
    int batchCount() const;
    const FrameCost& lastFrameCost() const;

private:
    /// `opaque`: the texels drawn have no transparency.
    void drawPart(Texture* texture, std::span<const Vertex> fan, const Transform& toWorld, Paint paint, bool opaque);
    void drawTiles(Texture& texture, const Rect& source, const Rect& area, const Transform& toWorld, Paint paint);

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
