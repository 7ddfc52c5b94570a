/*
 * Computes where the map layer may sit and how it moves and zooms, plus drag power and the storm
 * layer's placement. Camera positions are offsets of the map layer, so they run towards negative
 * values as the view moves right. Apart from CameraGlide, which keeps its progress between steps,
 * the functions depend only on their arguments.
 */
#include "battle/rules/CameraRules.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kGlideMove = 80;
constexpr float kMostPower = 30;

}  // namespace

MapPoint limitCamera(MapPoint position, CameraUse use, WindowSize window, int mapWidth, int mapHeight) {
    if (position.x > 0) position.x = 0;
    // With a window 800 wide and a map of 2000, x stays within -1200 to 0. This check comes
    // second, so on a map narrower than the window it wins and x becomes positive.
    if (position.x < window.width - static_cast<float>(mapWidth))
        position.x = window.width - static_cast<float>(mapWidth);
    float top = 150;
    float bottom = 0;
    // For a map 1000 high the lower bound is -900 for Limit, -600 for Drag and -400 for Centre.
    switch (use) {
        case CameraUse::Limit: bottom = static_cast<float>(100 - mapHeight); break;
        case CameraUse::Drag: bottom = static_cast<float>(-(mapHeight / 2) - 100); break;
        case CameraUse::Centre:
            top = 40;
            bottom = static_cast<float>(-(mapHeight / 2) + 100);
            break;
    }
    if (position.y > top) position.y = top;
    if (position.y < bottom) position.y = bottom;
    return position;
}

MapPoint centreOn(MapPoint at, WindowSize window, int mapWidth, int mapHeight) {
    // Moves the map so that the given point falls in the middle of the window, then clamps the
    // offset.
    return limitCamera({window.width / 2 - at.x, window.height / 2 - at.y}, CameraUse::Centre, window, mapWidth,
                       mapHeight);
}

MapPoint keepGlideWithin(MapPoint from, MapPoint to, WindowSize window, int mapWidth, int mapHeight) {
    const MapPoint bound = limitCamera(to, CameraUse::Centre, window, mapWidth, mapHeight);
    const auto keep = [](float from, float to, float bound) {
        // A glide stops at the bound, but a camera already past it is not pulled back. With bound
        // 40, going from 0 to 150 ends at 40, from 100 to 150 stays at 100, and from 100 to 60 is
        // allowed.
        if (to > bound && to > from) return std::max(bound, from);
        if (to < bound && to < from) return std::min(bound, from);
        return to;
    };
    return {keep(from.x, to.x, bound.x), keep(from.y, to.y, bound.y)};
}

void CameraGlide::start(MapPoint from, MapPoint to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    steps_ = std::sqrt(dx * dx + dy * dy) / kGlideMove;
    // Short moves take one step; this also avoids dividing by zero when from and to are the same.
    if (steps_ < 1) steps_ = 1;
    dx_ = dx / steps_;
    dy_ = dy / steps_;
    counter_ = 0;
    gliding_ = true;
}

MapPoint CameraGlide::step(MapPoint position) {
    if (!gliding_) return position;
    if (counter_ < steps_) {
        counter_ += 1;
        position = {position.x + dx_, position.y + dy_};
    }
    // The glide ends in the same call as its last move, so later calls return the position
    // unchanged.
    if (counter_ >= steps_) {
        gliding_ = false;
        counter_ = 0;
        steps_ = 0;
    }
    return position;
}

float updateMapZoom(float zoomStep, bool zoomIn) {
    const double step = zoomStep;
    // Starting from 1.0, the step moves between 0.7, 1.0 and 1.3 and stays put at either end.
    if (zoomIn && step < 1.2) return static_cast<float>(step + 0.3);
    if (!zoomIn && step > 0.7) return static_cast<float>(step - 0.3);
    return zoomStep;
}

float aimZoomScale(MapPoint dragStart, MapPoint touch) {
    const float dx = touch.x - dragStart.x;
    const float dy = touch.y - dragStart.y;
    // A drag of 200 gives reach 50 and scale 0.75; from 320 on, the scale stays at 0.6.
    float reach = 0.25f * std::sqrt(dx * dx + dy * dy);
    if (reach > 200) reach = 200;
    float scale = (200 - reach) / 200;
    if (scale < 0.6f) scale = 0.6f;
    if (scale > 1) scale = 1;
    return scale;
}

float resetZoomStep(float scale) {
    if (scale >= 1) return scale;
    const double grown = static_cast<double>(scale) + 0.1;
    // Capped so that growing back by 0.1 a call lands exactly on 1, where the check above stops
    // it.
    return grown > 1 ? 1.0f : static_cast<float>(grown);
}

float aimPower(MapPoint firePoint, MapPoint touch) {
    const float dx = touch.x - firePoint.x;
    const float dy = touch.y - firePoint.y;
    // Ten units of drag make one unit of power, so the cap of 30 is reached at 300.
    const float power = std::sqrt(dx * dx + dy * dy) / 10;
    return power > kMostPower ? kMostPower : power;
}

bool aimTurnsAround(MapPoint firePoint, MapPoint touch, bool facingRight) {
    const float dx = touch.x - firePoint.x;
    // The shot goes away from the touch, as in getAngle, so a touch on the side the player faces
    // means turning. A touch straight above or below turns nobody.
    return facingRight ? dx > 0 : dx < 0;
}

StormView stormView(WindowSize window, int mapWidth, int bottom) {
    StormView view;
    // The anchor is half the map's width measured in window widths: map 2000 and window 800 give
    // 1.25, and position x -600.
    view.anchor = {static_cast<float>(mapWidth) / window.width * 0.5f, 0};
    view.position = {static_cast<float>(-(mapWidth / 2)) + window.width * 0.5f,
                     window.height * 0.5f - static_cast<float>(bottom)};
    return view;
}
