#pragma once

#include "battle/rules/Trajectory.h"

// The terrain layer's camera as plain arithmetic: the layer's position places the map's bottom-left corner in the
// window, and its scale is the zoom.

struct WindowSize {
    float width = 0;
    float height = 0;
};

/// Where the layer may stand: x always keeps the map over the window; y has a range per use.
enum class CameraUse {
    /// `mapLimit`: the current position after a zoom.
    Limit,
    /// `mapMove`: a drag.
    Drag,
    /// `mapBullteMove` and `mapRoleMove`: centring a shell or a combatant.
    Centre,
};
MapPoint limitCamera(MapPoint position, CameraUse use, WindowSize window, int mapWidth, int mapHeight);

/// The position that centres a node at `at`, within the centring range; the scale is not taken into account.
MapPoint centreOn(MapPoint at, WindowSize window, int mapWidth, int mapHeight);

/// A glide's move from `from` to `to`, stopped at a centring bound it would carry the layer out past; moves from
/// outside the range towards it are kept.
MapPoint keepGlideWithin(MapPoint from, MapPoint to, WindowSize window, int mapWidth, int mapHeight);

/// A camera glide: moves of 80 px or less, one a frame, that may end up to one move past the target.
class CameraGlide {
public:
    void start(MapPoint from, MapPoint to);
    bool isGliding() const { return gliding_; }
    /// One frame: the position after this frame's move; the glide ends once the moves are made.
    MapPoint step(MapPoint position);

private:
    bool gliding_ = false;
    float dx_ = 0;
    float dy_ = 0;
    float steps_ = 0;
    float counter_ = 0;
};

/// The zoom buttons: 0.7, 1.0 and 1.3.
float updateMapZoom(float zoomStep, bool zoomIn);
/// The scale while aiming: the farther the drag, the wider the view, down to 0.6.
float aimZoomScale(MapPoint dragStart, MapPoint touch);
/// One 0.1 s step back to scale 1 after an aim; capped at 1.
float resetZoomStep(float scale);

/// The aim's power for a touch: a tenth of its distance from the fire point, at most 30.
float aimPower(MapPoint firePoint, MapPoint touch);
/// Whether the aim turns the combatant round: it faces away from where the finger pulls.
bool aimTurnsAround(MapPoint firePoint, MapPoint touch, bool facingRight);

/// The storm's view over the bottom of the map: anchor, position and scale 0.6.
struct StormView {
    MapPoint anchor;
    MapPoint position;
    float scale = 0.6f;
};
StormView stormView(WindowSize window, int mapWidth, int bottom);
