/*
 * Answers each query from one cached rectangle, filled from the stage by lazyInit on first use and
 * emptied by reset. Points are computed from it on each call, with y growing upwards.
 */
#include "common/VisibleRect.h"

#include "engine/Stage.h"

namespace {

// Zero width and height mark it as not yet read.
engine::Rect visible;

}  // namespace

void VisibleRect::lazyInit() {
    // The whole design area shows, letter-boxed, so the visible origin is the design origin.
    if (visible.width == 0 && visible.height == 0) visible = engine::Rect({}, engine::stage().size());
}

void VisibleRect::reset() {
    // Points handed out earlier are copies and do not change; callers must ask again.
    visible = {};
}

engine::Rect VisibleRect::getVisibleRect() {
    lazyInit();
    return visible;
}

engine::Vec2 VisibleRect::left() {
    lazyInit();
    return {visible.x, visible.y + visible.height / 2};
}

engine::Vec2 VisibleRect::right() {
    lazyInit();
    return {visible.right(), visible.y + visible.height / 2};
}

engine::Vec2 VisibleRect::top() {
    lazyInit();
    return {visible.x + visible.width / 2, visible.top()};
}

engine::Vec2 VisibleRect::bottom() {
    lazyInit();
    return {visible.x + visible.width / 2, visible.y};
}

engine::Vec2 VisibleRect::center() {
    lazyInit();
    return visible.center();
}

engine::Vec2 VisibleRect::leftTop() {
    lazyInit();
    return {visible.x, visible.top()};
}

engine::Vec2 VisibleRect::rightTop() {
    lazyInit();
    return {visible.right(), visible.top()};
}

engine::Vec2 VisibleRect::leftBottom() {
    lazyInit();
    return visible.origin();
}

engine::Vec2 VisibleRect::rightBottom() {
    lazyInit();
    return {visible.right(), visible.y};
}
