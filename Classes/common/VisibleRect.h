#pragma once

#include "engine/Geometry.h"

/// The points of the visible part of the design area, read from the stage on first use.
class VisibleRect {
public:
    VisibleRect() = delete;

    static engine::Rect getVisibleRect();
    static engine::Vec2 left();
    static engine::Vec2 right();
    static engine::Vec2 top();
    static engine::Vec2 bottom();
    static engine::Vec2 center();
    static engine::Vec2 leftTop();
    static engine::Vec2 rightTop();
    static engine::Vec2 leftBottom();
    static engine::Vec2 rightBottom();

    /// Forgets the area, so that the next use reads it again (the design size changes at start-up).
    static void reset();

private:
    static void lazyInit();
};
