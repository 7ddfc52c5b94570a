/*
 * Shows pictures in the node tree: whole, in part, as a partly filled bar, or drawn at run time. A
 * texture comes in through setTexture, which resets the part to the whole of it, and setPart in
 * turn sets the node's size. Drawing maps that part onto the node, as a rectangle for a plain
 * sprite and as a fan of vertices for a progress bar. Without a texture neither draws anything.
 */
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/detail/PixelGrid.h"

namespace engine {
namespace {

constexpr float kFull = 100;

/// Centring a picture of odd size puts it on half pixels. Anything finer is in motion and is left to glide.
bool isAtRest(Vec2 origin) {
    return origin.x * 2 == std::floor(origin.x * 2) && origin.y * 2 == std::floor(origin.y * 2);
}

/// The rim of a unit square from the middle of its top edge, clockwise through `turn` of a circle, after its centre.
std::vector<Vec2> sweptSquare(float turn) {
    const auto rim = [](float at) {
        // Dividing the ray by twice its larger component ends it on the square's edge: at 0.125 it
        // is about (0.71, 0.71), becomes (0.5, 0.5) and lands on the corner (1, 1).
        const Vec2 ray{std::sin(at * 2 * std::numbers::pi), std::cos(at * 2 * std::numbers::pi)};
        return Vec2(0.5f, 0.5f) + ray / (2 * std::max(std::abs(ray.x), std::abs(ray.y)));
    };
    std::vector<Vec2> points{{0.5f, 0.5f}, rim(0)};
    for (const float corner : {0.125f, 0.375f, 0.625f, 0.875f}) {
        // A turn of 0.25 gives the centre, (0.5, 1), the corner (1, 1) and (1, 0.5). A turn that
        // ends on a corner gets it from the last point alone.
        if (corner < turn) points.push_back(rim(corner));
    }
    points.push_back(rim(turn));
    return points;
}

/// The filled part of a unit square, as a fan.
std::vector<Vec2> filledShape(ProgressBar::Fill fill, float share) {
    using enum ProgressBar::Fill;
    std::vector<Vec2> points{{0, 0}, {share, 0}, {share, 1}, {0, 1}};
    if (fill == Clockwise || fill == CounterClockwise) points = sweptSquare(share);
    // With a share of 0.25, mirroring makes FromRight span x from 0.75 to 1, and swapping the axes
    // makes FromBottom span y from 0 to 0.25.
    for (Vec2& point : points) {
        if (fill == FromRight || fill == CounterClockwise) point.x = 1 - point.x;
        if (fill == FromBottom) std::swap(point.x, point.y);
    }
    return points;
}

}  // namespace

Sprite::Sprite() {
    setAnchor({0.5f, 0.5f});
}

Sprite* Sprite::create(const std::string& picture) {
    Sprite* const sprite = create();
    return sprite->setPicture(picture) ? sprite : nullptr;
}

Sprite* Sprite::create(const std::string& picture, const Rect& part) {
    Sprite* const sprite = create(picture);
    if (sprite) sprite->setPart(part);
    return sprite;
}

Sprite* Sprite::create(std::shared_ptr<Texture> texture) {
    Sprite* const sprite = create();
    sprite->setTexture(std::move(texture));
    return sprite;
}

bool Sprite::setPicture(const std::string& picture) {
    auto texture = Texture::load(picture);
    if (!texture) return false;
    setTexture(std::move(texture));
    // Must follow setTexture, which clears the name.
    picture_ = picture;
    return true;
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    picture_.clear();
    setPart({{}, texture_ ? texture_->size() : Size()});
}

void Sprite::setPart(const Rect& part) {
    part_ = part;
    setSize(part.size());
}

void Sprite::draw(Canvas& canvas, const Transform& toWorld) {
    if (!texture_) return;
    const Rect source = flipX_ ? Rect(part_.right(), part_.y, -part_.width, part_.height) : part_;
    const Transform placed = isAtRest(toWorld.origin) ? detail::onPixelGrid(toWorld) : toWorld;
    canvas.drawTexture(*texture_, source, {{}, part_.size()}, placed, paint());
}

ProgressBar* ProgressBar::create(const std::string& picture, Fill fill) {
    ProgressBar* const bar = make<ProgressBar>(fill);
    return bar->setPicture(picture) ? bar : nullptr;
}

void ProgressBar::setPercentage(float percentage) {
    // NaN fails the comparison as well and becomes 0.
    percentage_ = percentage > 0 ? std::min(percentage, kFull) : 0;
}

void ProgressBar::draw(Canvas& canvas, const Transform& toWorld) {
    if (!texture() || percentage_ == 0) return;
    std::vector<Canvas::Vertex> fan;
    for (const Vec2 point : filledShape(fill_, percentage_ / kFull)) {
        // Positions count up from the bottom and texture rows down from the top, hence the
        // subtraction of y below.
        const Vec2 position{point.x * part().width, point.y * part().height};
        fan.push_back({position, {part().x + position.x, part().top() - position.y}});
    }
    canvas.drawFan(texture().get(), fan, detail::onPixelGrid(toWorld), paint());
}

RenderTexture* RenderTexture::create(int width, int height) {
    RenderTexture* const sprite = make<RenderTexture>();
    sprite->setTexture(std::make_shared<Texture>(width, height));
    return sprite;
}

void RenderTexture::stamp(Node& node) {
    Canvas& canvas = stage().canvas();
    canvas.drawInto(*texture(), [&] { node.render(canvas, {}); });
}

}  // namespace engine
