"""The ten weapons' body animations ("b_weapon_%d.scml"): a rider in the weapon's vehicle.

Entries 0 to 5 face left and 10 to 15 right: standby, walking, firing, special shot, hurt and frozen. The rider's
pieces are read from the writable folder first, where the battle copies what each player wears. The legs sit
inside the vehicle, so the shoes the battle copies in are not shown.
"""

import math

from baker import Clip, Part, animation, wave
from areas.figures import vehicles
from areas.figures.pen import Box, at, draw, flat, flipped, glow, inked, solid, sparkle, star

from . import riders

MOUNT = (6, 36)  # Up from the ground middle; the muzzle ends near (37, 48), where the shell starts.
TILT = 20
GUN_SCALE = 1.3
GUN_BOX = Box(-19, -24, 70, 48)
HULL_BOX = Box(-56, -66, 112, 70)
WHEEL_BOX = Box(-14, -14, 28, 28)
RIDER = (-10, 78)  # The top of the rider's head.
MUZZLE = (40, 49)
ICE_BOX = Box(-60, -104, 120, 108)
GLOW_BOX = Box(-70, -110, 140, 120)
FLASH_BOX = Box(-30, -30, 60, 60)

STANDBY, WALK, FIRE, SPECIAL, HURT, FROZEN = range(6)
LENGTHS = {STANDBY: 1.2, WALK: 0.5, FIRE: 0.6, SPECIAL: 1.0, HURT: 0.6, FROZEN: 1.2}
LOOPS = {STANDBY: True, WALK: True, FIRE: False, SPECIAL: False, HURT: False, FROZEN: True}


def _sided(side, art):
    return flipped(art) if side == "left" else art


def _vehicle_pictures(number, vehicle):
    names = {}
    for side in riders.SIDES:
        names[side] = {
            "hull": draw(f"b_weapon_{number}_hull_{side}.png", HULL_BOX if side == "right" else HULL_BOX.mirrored(),
                         _sided(side, vehicle.hull)),
            "gun": draw(f"b_weapon_{number}_gun_{side}.png", GUN_BOX if side == "right" else GUN_BOX.mirrored(),
                        _sided(side, at(0, 0, vehicle.gun, scale=GUN_SCALE))),
        }
    names["wheel"] = vehicle.hubs and draw(f"b_weapon_{number}_wheel.png", WHEEL_BOX, vehicle.wheel)
    return names


def _effects():
    """The pictures that every rig shares: the frozen block, the charge glow and the muzzle flashes."""
    ice = solid("M-50,-4L-54,-70L-30,-100L24,-98L52,-66L50,-4Z", "#bfeeff", flat("M-40,-60L-20,-88L-8,-86L-30,-56Z", "#fff", .7),
                flat("M20,-80L34,-66L30,-40L22,-56Z", "#fff", .45))
    for side in riders.SIDES:
        draw(f"{side}_b_weapon_freeze.png", ICE_BOX if side == "right" else ICE_BOX.mirrored(),
             f'<g opacity="0.72">{_sided(side, ice)}</g>', _sided(side, sparkle(-30, -78, 8) + sparkle(30, -30, 6)))
    draw("b_weapon_light.png", GLOW_BOX, glow(0, -50, 59, "#ffe27a", 0.8), glow(0, -50, 40, "#fff6c0", 0.7))
    for frame in range(1, 5):
        size = 8 + 3.5 * frame
        core = at(0, 0, flat(star(0, 0, size * .6, 8, waist=.5), "#ffffff"), turn=22.5 * frame)
        draw(f"b_weapon_light{frame}.png", FLASH_BOX, glow(0, 0, min(size * 1.8, 29), "#ffd060", 0.9),
             inked(star(0, 0, size, 8, waist=.45), "#fff6c0", 1.4), core)


def _add(*tracks):
    """Sums numbers and functions of t."""
    def value(t):
        return sum(track(t) if callable(track) else track for track in tracks)
    return value


def _still(t):
    return 0


def keyed(points):
    """A track through {t: value} keys, linearly, as a function (so that it can be summed)."""
    times = sorted(points)

    def value(t):
        for before, after in zip(times, times[1:]):
            if before <= t <= after:
                share = (t - before) / (after - before)
                return points[before] + (points[after] - points[before]) * share
        return points[times[-1]] if t > times[-1] else points[times[0]]
    return value


def _clip(state, side, names, vehicle):
    sign = -1 if side == "left" else 1
    length = LENGTHS[state]
    shake = wave(2.5, cycles=4) if state == HURT else 0
    rise = wave(2, cycles=1) if vehicle.hovers and state in (STANDBY, WALK) else 0
    breathe = wave(0.8, cycles=1, phase=0.25) if state in (STANDBY, SPECIAL) else 0
    bump = (lambda t: abs(math.sin(t * math.tau * 2)) * 1.5) if state == WALK and not vehicle.hovers else 0

    recoil = gun_turn = dip = _still
    if state in (FIRE, SPECIAL):
        start = 0 if state == FIRE else 0.55
        recoil = keyed({0: 0, start: 0, start + 0.06: -5, start + 0.4: 0, 1: 0})
        gun_turn = keyed({0: 0, start: 0, start + 0.06: 7, start + 0.4: 0, 1: 0})
        dip = keyed({0: 0, start: 0, start + 0.08: -2, start + 0.45: 0, 1: 0})

    def at_x(x, *more):
        return _add(sign * x, shake, *more)

    def at_y(y, *more):
        return _add(y, rise, bump, *more)

    pieces = riders.targets(side)
    rider_x, rider_top = RIDER
    centre = riders.BOX.y + riders.BOX.height / 2
    rider = dict(x=at_x(rider_x), y=at_y(rider_top - centre * riders.SCALE, breathe, dip))
    rider_tilt = wave(5, cycles=2) if state == HURT else 0
    parts = []
    if state == SPECIAL:
        parts.append(Part("b_weapon_light.png", x=at_x(0), y=at_y(50), pivot=(0.5, 0.5)))
    face = pieces["face"][1] if state == HURT else pieces["face"][0]
    wing_a, wing_b = pieces["wing"]
    for picture in (wing_a if state != FROZEN else wing_a[0], wing_b if state != FROZEN else wing_b[0], pieces["mask"][0],
                    pieces["hair"][0], f"b_weapon_skin_{side}.png", pieces["coat"], face,
                    pieces["hair"][1], pieces["mask"][1]):
        parts.append(Part(picture, angle=rider_tilt, **rider))

    gun_x, gun_y = MOUNT
    pivot = -GUN_BOX.x / GUN_BOX.width
    along = math.radians(TILT)
    parts.append(Part(names[side]["gun"], x=at_x(gun_x, lambda t: sign * math.cos(along) * recoil(t)),
                      y=at_y(gun_y, lambda t: math.sin(along) * recoil(t)), angle=_add(sign * TILT, lambda t: sign * gun_turn(t)),
                      pivot=(pivot if side == "right" else 1 - pivot, 0.5)))
    hull_centre = -(HULL_BOX.y + HULL_BOX.height / 2)
    parts.append(Part(names[side]["hull"], x=at_x(0), y=at_y(hull_centre), pivot=(0.5, 0.5)))
    for hub_x, hub_y in vehicle.hubs:
        roll = (lambda t: -sign * 720 * t) if state == WALK else 0
        parts.append(Part(names["wheel"], x=at_x(hub_x * sign), y=at_y(-hub_y), angle=roll, pivot=(0.5, 0.5)))

    muzzle_x, muzzle_y = MUZZLE
    if state == FIRE:
        parts.append(Part({0: "b_weapon_light4.png", 0.12: "b_weapon_light2.png", 0.24: None},
                          x=at_x(muzzle_x), y=at_y(muzzle_y), pivot=(0.5, 0.5)))
    if state == SPECIAL:
        charge = {0: "b_weapon_light1.png", 0.14: "b_weapon_light2.png", 0.28: "b_weapon_light3.png",
                  0.42: "b_weapon_light2.png", 0.55: "b_weapon_light4.png", 0.7: "b_weapon_light3.png", 0.8: None}
        parts.append(Part(charge, x=at_x(muzzle_x), y=at_y(muzzle_y), pivot=(0.5, 0.5)))
    if state == FROZEN:
        ice_centre = -(ICE_BOX.y + ICE_BOX.height / 2)
        parts.append(Part(f"{side}_b_weapon_freeze.png", x=at_x(0), y=at_y(ice_centre), pivot=(0.5, 0.5)))
    names_by_state = ("standby", "walk", "fire", "special", "hurt", "frozen")
    return Clip(f"{names_by_state[state]}_{side}", length, parts, LOOPS[state])


def rig(number, vehicle):
    names = _vehicle_pictures(number, vehicle)
    left = [_clip(state, "left", names, vehicle) for state in range(6)]
    right = [_clip(state, "right", names, vehicle) for state in range(6)]
    # Entries 6 to 9 are never asked for; they stand still facing left.
    return animation(f"b_weapon_{number}.scml", *left, *[left[STANDBY]] * 4, *right, read_cache=True)


_effects()
for _number, _vehicle in vehicles.VEHICLES.items():
    rig(_number, _vehicle)
