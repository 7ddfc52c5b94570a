#pragma once

#include "battle/rules/Trajectory.h"

/// The aim angle of a drag from the fire point to the touch, clamped to the weapon's range for the facing. A touch
/// exactly on the fire point has no direction and gives the lower bound.
float getAngle(MapPoint firePoint, MapPoint touch, bool facingRight, float rotation, int start_angle, int end_angle);

/// A computer player's aim angle: as near 60 degrees (facing right) or 120 (facing left) as the weapon allows.
float getAiAngle(bool facingRight, float rotation, int start_angle, int end_angle);

/// A computer player's shot power from its point to the target's at the given angle, at most 40.
float getAiPower(MapPoint own, MapPoint target, float angle);
