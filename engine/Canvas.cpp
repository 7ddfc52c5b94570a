#include "engine/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Texture.h"
#include "engine/detail/Frame.h"
#include "engine/detail/Sdl.h"

namespace engine {
namespace {

using detail::Draw;
using detail::Frame;
using detail::PixelBox;

/// Damage over more of the frame than this is drawn straight into the window: drawing it into the kept picture and
/// copying that would cost more.
constexpr double kDirectShare = 0.5;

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

SDL_Rect sdlRect(const PixelBox& box) {
    return {box.left, box.top, box.right - box.left, box.bottom - box.top};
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

    PixelBox clipBox() const {
        const Rect pixels = toPixels(clip);
        const auto whole = [](float value) { return static_cast<int>(std::lround(value)); };
        return {whole(pixels.x), whole(pixels.y), whole(pixels.right()), whole(pixels.top())};
    }
};

}  // namespace

struct Canvas::State {
    std::shared_ptr<SDL_Renderer> device;
    Target target;
    /// While the window's frame is collected rather than drawn.
    bool collecting = false;
    /// The group of the tiles of the picture being drawn, or none.
    int group = -1;

    // Drawing into a texture, at once.
    SDL_Texture* texture = nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // The window's frames: the one collected, and the one last drawn.
    Frame frame;
    Frame shown;
    bool shownValid = false;
    PixelRect viewport;
    int windowWidth = 0;
    int windowHeight = 0;
    /// The last frame drawn, whole, in the pixels of the viewport.
    detail::Owned<SDL_Texture, SDL_DestroyTexture> kept;
    bool keptValid = false;
    /// The window's hidden picture holds a whole frame that was not presented yet.
    bool drawnUnpresented = false;
    /// The window shows `shown`.
    bool windowCurrent = false;
    /// The window keeps its picture when presented, and its hidden picture holds `shown`, whole.
    bool windowKeeps = false;
    bool windowHolds = false;
    /// Where presenting shows parts of the window's picture: those drawn since the last present.
    PartPresenter presenter;
    std::vector<PixelRect> drawnParts;
    /// The window changed size since the last present.
    bool windowResized = false;
    FrameCost cost;

    void drewWindow() { drawnParts.assign({PixelRect{0, 0, windowWidth, windowHeight}}); }

    void flush() {
        if (indices.empty()) return;
        setBlend(texture, mode);
        if (texture) setSmoothing(texture, true);
        SDL_RenderGeometry(device.get(), texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
        ++cost.batches;
    }

    void setBlend(SDL_Texture* onDevice, SDL_BlendMode blend) {
        if (onDevice) {
            SDL_SetTextureBlendMode(onDevice, blend);
        } else {
            SDL_SetRenderDrawBlendMode(device.get(), blend);
        }
    }

    /// Smoothing costs the software rasteriser a third of its time, and a texel drawn one to a pixel needs none.
    void setSmoothing(SDL_Texture* onDevice, bool smooth) {
        const SDL_ScaleMode wanted = smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
        SDL_ScaleMode now = wanted;
        if (SDL_GetTextureScaleMode(onDevice, &now) != 0 || now == wanted) return;
        // The library sets the mode at once, binding the texture behind the back of its queued draws: those are
        // drawn first, and the texture's draw comes next.
        SDL_RenderFlush(device.get());
        SDL_SetTextureScaleMode(onDevice, wanted);
    }

    void use(const Target& next) {
        flush();
        if (next.texture != target.texture) SDL_SetRenderTarget(device.get(), next.texture);
        target = next;
        if (!target.texture) return;
        const SDL_Rect clip = sdlRect(target.clipBox());
        SDL_RenderSetClipRect(device.get(), &clip);
    }

    void drawWith(const Target& next, const std::function<void()>& draw) {
        const Target previous = target;
        const bool wasCollecting = std::exchange(collecting, collecting && !next.texture);
        use(next);
        draw();
        use(previous);
        collecting = wasCollecting;
    }

    /// Draws the shown draws of the frame shown that touch `within`, cut to it, in runs that share texture, blend and
    /// clip. With `blackUnder`, and unless opaque draws cover all of `within`, black goes under them first, as in the
    /// window.
    void drawFrameDraws(const PixelBox& within, bool blackUnder) {
        const std::optional<std::size_t> coveredFrom = detail::coverFrom(shown, within);
        if (blackUnder && !coveredFrom) {
            const SDL_Rect area = sdlRect(within);
            SDL_RenderSetClipRect(device.get(), &area);
            SDL_SetRenderDrawBlendMode(device.get(), SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(device.get(), 0, 0, 0, kOpaque);
            SDL_RenderFillRect(device.get(), &area);
        }
        // The runs' vertices; side by side parts of one picture are joined into one quad, which costs the device
        // less than its parts.
        std::vector<SDL_Vertex> runVertices;
        std::vector<int> run;
        const Draw* runStart = nullptr;
        PixelBox runClip;
        Size runTexels(1, 1);
        int lastQuad = -1;
        int lastGroup = 0;
        const auto finish = [&] {
            if (run.empty()) return;
            const SDL_Rect clip = sdlRect(runClip);
            SDL_RenderSetClipRect(device.get(), &clip);
            setBlend(runStart->texture, runStart->mode);
            if (runStart->texture) setSmoothing(runStart->texture, !runStart->exact);
            SDL_RenderGeometry(device.get(), runStart->texture, runVertices.data(),
                               static_cast<int>(runVertices.size()), run.data(), static_cast<int>(run.size()));
            ++cost.batches;
            runVertices.clear();
            run.clear();
            lastQuad = -1;
        };
        const auto first = shown.draws.begin() + static_cast<std::ptrdiff_t>(coveredFrom.value_or(0));
        for (auto draw = first; draw != shown.draws.end(); ++draw) {
            if (!draw->shown || !draw->bounds.intersects(within)) continue;
            const PixelBox clip = draw->clip.intersection(within);
            if (!runStart || draw->texture != runStart->texture || draw->mode != runStart->mode || clip != runClip ||
                (draw->texture && draw->exact != runStart->exact)) {
                finish();
                runStart = &*draw;
                runClip = clip;
                runTexels = Size(1, 1);
                if (int wide = 0, high = 0;
                    draw->texture && SDL_QueryTexture(draw->texture, nullptr, nullptr, &wide, &high) == 0) {
                    runTexels = Size(static_cast<float>(wide), static_cast<float>(high));
                }
            }
            const SDL_Vertex* const fan = &shown.vertices[static_cast<std::size_t>(draw->first)];
            if (lastQuad >= 0 && draw->group == lastGroup && draw->count == 4 &&
                detail::carriesOn(&runVertices[static_cast<std::size_t>(lastQuad)], fan, runTexels.width,
                                  runTexels.height)) {
                runVertices[static_cast<std::size_t>(lastQuad) + 1] = fan[1];
                runVertices[static_cast<std::size_t>(lastQuad) + 2] = fan[2];
            } else {
                const int start = static_cast<int>(runVertices.size());
                runVertices.insert(runVertices.end(), fan, fan + draw->count);
                for (int corner = 2; corner < draw->count; ++corner) {
                    run.insert(run.end(), {start, start + corner - 1, start + corner});
                }
                lastQuad = draw->count == 4 ? start : -1;
                lastGroup = draw->group;
            }
            ++cost.drawn;
            const double pixels = std::min(draw->pixels, static_cast<double>(draw->bounds.intersection(within).area()));
            cost.pixels += pixels;
            if (draw->mode != SDL_BLENDMODE_NONE) cost.blendedPixels += pixels;
        }
        finish();
    }

    /// Makes the window the target, black where `covered` will not draw.
    void clearWindow(bool covered = false) {
        SDL_SetRenderTarget(device.get(), nullptr);
        SDL_RenderSetViewport(device.get(), nullptr);
        SDL_RenderSetClipRect(device.get(), nullptr);
        if (covered && viewport.x == 0 && viewport.y == 0 && viewport.width == windowWidth &&
            viewport.height == windowHeight) {
            return;
        }
        SDL_SetRenderDrawColor(device.get(), 0, 0, 0, kOpaque);
        SDL_RenderClear(device.get());
    }

    /// The whole frame, straight into the window.
    void drawDirectly() {
        clearWindow(detail::coverFrom(shown, screen()).has_value());
        const SDL_Rect area{viewport.x, viewport.y, viewport.width, viewport.height};
        SDL_RenderSetViewport(device.get(), &area);
        drawFrameDraws(screen(), false);
        SDL_RenderSetViewport(device.get(), nullptr);
        keptValid = false;
        windowHolds = windowKeeps;
        drewWindow();
    }

    /// The boxes drawn again in the window, which still holds the frame before.
    void drawInWindow(const std::vector<PixelBox>& boxes) {
        SDL_SetRenderTarget(device.get(), nullptr);
        const SDL_Rect area{viewport.x, viewport.y, viewport.width, viewport.height};
        SDL_RenderSetViewport(device.get(), &area);
        for (const PixelBox& box : boxes) {
            drawFrameDraws(box, true);
            drawnParts.push_back(
                {viewport.x + box.left, viewport.y + box.top, box.right - box.left, box.bottom - box.top});
        }
        SDL_RenderSetViewport(device.get(), nullptr);
    }

    /// The boxes of the kept picture drawn again, then the kept picture copied to the window.
    void drawKept(const std::vector<PixelBox>& boxes) {
        if (!kept) {
            kept.reset(SDL_CreateTexture(device.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         viewport.width, viewport.height));
            if (!kept) return drawDirectly();
            SDL_SetTextureScaleMode(kept.get(), SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(kept.get(), SDL_BLENDMODE_NONE);
        }
        SDL_SetRenderTarget(device.get(), kept.get());
        SDL_RenderSetViewport(device.get(), nullptr);
        for (const PixelBox& box : keptValid ? boxes : std::vector{screen()}) drawFrameDraws(box, true);
        keptValid = true;
        copyKept();
    }

    void copyKept() {
        windowHolds = false;
        clearWindow(true);
        const SDL_Rect area{viewport.x, viewport.y, viewport.width, viewport.height};
        SDL_RenderCopy(device.get(), kept.get(), nullptr, &area);
        drewWindow();
        ++cost.batches;
        cost.pixels += static_cast<double>(viewport.width) * viewport.height;
    }

    PixelBox screen() const { return {0, 0, viewport.width, viewport.height}; }

    /// Takes note of a new window or viewport size: nothing drawn before still fits.
    void follow(PixelRect nextViewport, int width, int height) {
        const bool resized = nextViewport.width != viewport.width || nextViewport.height != viewport.height;
        if (resized || nextViewport.x != viewport.x || nextViewport.y != viewport.y || width != windowWidth ||
            height != windowHeight) {
            shownValid = false;
            windowCurrent = false;
            windowHolds = false;
            drawnUnpresented = false;
        }
        if (resized) {
            kept.reset();
            keptValid = false;
        }
        if (width != windowWidth || height != windowHeight) windowResized = true;
        viewport = nextViewport;
        windowWidth = width;
        windowHeight = height;
    }

    /// Brings the window's hidden picture up to the collected frame, which becomes the one shown. False when it
    /// needs nothing.
    bool show(bool always) {
        // Most frames at rest ask for what the last one did: nothing to hide or compare anew.
        std::vector<PixelBox> boxes;
        if (!shownValid || !detail::sameDraws(shown, frame)) {
            detail::hideCovered(frame, screen());
            boxes = shownValid ? detail::damage(shown, frame, screen()) : std::vector<PixelBox>{screen()};
        }
        std::swap(shown, frame);
        shownValid = true;
        long long damaged = 0;
        for (const PixelBox& box : boxes) damaged += box.area();
        const bool small = damaged <= kDirectShare * static_cast<double>(screen().area());
        if (boxes.empty()) {
            if (drawnUnpresented) return true;
            if (!always && windowCurrent) return false;
            if (windowHolds) {
                // Nothing to draw: the window's hidden picture is this frame already.
            } else if (keptValid) {
                copyKept();
            } else {
                drawDirectly();
            }
        } else if (windowHolds && small) {
            drawInWindow(boxes);
        } else if (windowKeeps || !small) {
            drawDirectly();
        } else {
            drawKept(boxes);
        }
        drawnUnpresented = true;
        return true;
    }
};

Canvas::Canvas(std::shared_ptr<SDL_Renderer> device) : state_(std::make_unique<State>()) {
    state_->device = std::move(device);
}

Canvas::~Canvas() = default;

void Canvas::drawFan(Texture* texture, std::span<const Vertex> fan, const Transform& toWorld, Paint paint) {
    drawPart(texture, fan, toWorld, paint, !texture || texture->isOpaque_);
}

void Canvas::drawPart(Texture* texture, std::span<const Vertex> fan, const Transform& toWorld, Paint paint,
                      bool opaque) {
    State& state = *state_;
    SDL_Texture* const onDevice = texture ? texture->onDevice(state.device) : nullptr;
    if (paint.opacity <= 0 || (texture && !onDevice)) return;

    const bool covers = paint.blend == Blend::Normal && paint.opacity == kOpaque && opaque;
    const SDL_BlendMode mode = covers ? SDL_BLENDMODE_NONE : blendMode(paint.blend);
    const Transform toPixels = state.target.toPixels * toWorld;
    const Size textureSize = texture ? texture->size() : Size(1, 1);
    const SDL_Color color = vertexColor(paint);
    const auto vertexOf = [&](const Vertex& vertex) {
        const Vec2 pixel = toPixels(vertex.position);
        // The device refuses a whole batch for one coordinate outside its texture.
        const SDL_FPoint source{std::clamp(vertex.source.x / textureSize.width, 0.0f, 1.0f),
                                std::clamp(vertex.source.y / textureSize.height, 0.0f, 1.0f)};
        return SDL_Vertex{{pixel.x, pixel.y}, color, source};
    };

    if (state.collecting) {
        std::array<SDL_Vertex, 16> few;
        std::vector<SDL_Vertex> many;
        SDL_Vertex* corners = few.data();
        if (fan.size() > few.size()) {
            many.resize(fan.size());
            corners = many.data();
        }
        std::ranges::transform(fan, corners, vertexOf);
        const std::uint64_t identity = texture ? texture->identity() : 0;
        const int count = static_cast<int>(fan.size());
        const bool exact = texture && detail::isOneToOne(corners, count, textureSize.width, textureSize.height);
        ++state.cost.asked;
        state.frame.add(onDevice, identity, mode, state.target.clipBox(), corners, count, exact, state.group);
        return;
    }

    if (onDevice != state.texture || mode != state.mode) state.flush();
    state.texture = onDevice;
    state.mode = mode;
    const int first = static_cast<int>(state.vertices.size());
    std::ranges::transform(fan, std::back_inserter(state.vertices), vertexOf);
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
    if (texture.hasTiles()) return drawTiles(texture, source, area, toWorld, paint);
    const std::array<Vertex, 4> corners{{{{area.x, area.y}, {source.x, source.top()}},
                                         {{area.right(), area.y}, {source.right(), source.top()}},
                                         {{area.right(), area.top()}, {source.right(), source.y}},
                                         {{area.x, area.top()}, {source.x, source.y}}}};
    drawFan(&texture, corners, toWorld, paint);
}

void Canvas::drawTiles(Texture& texture, const Rect& source, const Rect& area, const Transform& toWorld, Paint paint) {
    using Tile = Texture::Tile;
    constexpr int kSide = Texture::kTileSize;
    // The source's columns may run backwards (a mirrored picture); its rows run down while the area's run up.
    const float uFrom = source.x;
    const float uTo = source.right();
    const float vFrom = std::min(source.y, source.top());
    const float vTo = std::max(source.y, source.top());
    const auto areaX = [&](float u) { return area.x + (u - uFrom) / (uTo - uFrom) * area.width; };
    const auto areaY = [&](float v) { return area.y + (vTo - v) / (vTo - vFrom) * area.height; };
    const float uLow = std::min(uFrom, uTo);
    const float uHigh = std::max(uFrom, uTo);
    const int firstColumn = static_cast<int>(std::floor(uLow / kSide));
    const int endColumn = static_cast<int>(std::ceil(uHigh / kSide));
    const int firstRow = static_cast<int>(std::floor(vFrom / kSide));
    const int endRow = static_cast<int>(std::ceil(vTo / kSide));

    struct Block {
        int left, right, top, bottom;
        Tile kind;
    };
    std::vector<Block> blocks;
    // Opaque tiles one by one, so that whatever lies on top may hide each; the others in runs along each row.
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = firstColumn; column < endColumn;) {
            const Tile kind = texture.tileAt(column, row);
            int end = column + 1;
            while (kind == Tile::Mixed && end < endColumn && texture.tileAt(end, row) == kind) ++end;
            if (kind != Tile::Clear) blocks.push_back({column, end, row, row + 1, kind});
            column = end;
        }
    }
    // Opaque ones first: they need no blending, and all of one kind share a batch.
    std::stable_partition(blocks.begin(), blocks.end(), [](const Block& block) { return block.kind == Tile::Opaque; });

    // Its tiles never overlap, so together they hide what they cover.
    state_->group = state_->frame.newGroup();
    for (const Block& block : blocks) {
        const float uA = std::max(uLow, static_cast<float>(block.left * kSide));
        const float uB = std::min(uHigh, static_cast<float>(block.right * kSide));
        const float vA = std::max(vFrom, static_cast<float>(block.top * kSide));
        const float vB = std::min(vTo, static_cast<float>(block.bottom * kSide));
        const std::array<Vertex, 4> corners{{{{areaX(uA), areaY(vB)}, {uA, vB}},
                                             {{areaX(uB), areaY(vB)}, {uB, vB}},
                                             {{areaX(uB), areaY(vA)}, {uB, vA}},
                                             {{areaX(uA), areaY(vA)}, {uA, vA}}}};
        drawPart(&texture, corners, toWorld, paint, block.kind == Tile::Opaque);
    }
    state_->group = -1;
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
    target.changed();
    const Transform toPixels = Transform::placing({0, target.height_}, 0, {1, -1});
    state_->drawWith({texture, target.width_, target.height_, toPixels, {{}, target.size()}}, draw);
}

bool Canvas::drawFrame(Size design, PixelRect viewport, const std::function<void()>& draw, bool always) {
    State& state = *state_;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(state.device.get(), &width, &height);
    state.follow(viewport, width, height);
    state.cost = {};
    state.frame.clear();

    // Collected in the viewport's own pixels, so that the same frame fits the window and the kept picture.
    const Transform toPixels =
        Transform::placing({0, viewport.height}, 0, {viewport.width / design.width, -viewport.height / design.height});
    state.collecting = true;
    state.drawWith({nullptr, viewport.width, viewport.height, toPixels, {{}, design}}, draw);
    state.collecting = false;
    return state.show(always);
}

void Canvas::setWindowKeepsPictures(bool keeps) {
    state_->windowKeeps = keeps;
    forgetShown();
}

void Canvas::presentPartsWith(PartPresenter presenter) {
    state_->presenter = std::move(presenter);
    setWindowKeepsPictures(true);
}

void Canvas::forgetShown() {
    State& state = *state_;
    state.shownValid = state.keptValid = state.windowCurrent = state.windowHolds = state.drawnUnpresented = false;
}

Image Canvas::readPixels() {
    State& state = *state_;
    state.flush();
    Image image(state.target.texture ? state.target.width : state.windowWidth,
                state.target.texture ? state.target.height : state.windowHeight);
    SDL_RenderReadPixels(state.device.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                         image.width * Image::kBytesPerPixel);
    return image;
}

void Canvas::finish() {
    // The renderer is one of the library's GL back ends; a software rasteriser draws only when told to finish.
    using Finish = void (*)();
    static const auto glFinish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    SDL_RenderFlush(state_->device.get());
    if (glFinish) glFinish();
}

void Canvas::present() {
    State& state = *state_;
    // A window of a new size takes it on a whole present, after which the frame is drawn again whole.
    const bool resized = std::exchange(state.windowResized, false);
    if (state.presenter && !resized) {
        // What is copied must have been drawn.
        finish();
        state.presenter(state.drawnParts);
    } else {
        SDL_RenderPresent(state.device.get());
    }
    state.drawnParts.clear();
    if (std::exchange(state.drawnUnpresented, false)) state.windowCurrent = true;
    if (state.presenter && resized) forgetShown();
}

int Canvas::batchCount() const {
    return state_->cost.batches;
}

const Canvas::FrameCost& Canvas::lastFrameCost() const {
    return state_->cost;
}

}  // namespace engine
