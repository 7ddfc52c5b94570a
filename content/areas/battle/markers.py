"""What marks combatants on the field: the aim dots, the turn marker and ring, the full-energy aura, death and
revive, and the statuses' animations ("effect_%d.scml", standing on the combatant's foot)."""

import math

from baker import Clip, Part, animation, flip_book, frames, particles, picture, wave
from kit import *

VIP_LEVELS = range(6)
VIP_COLOURS = ("gold", "green", "blue", "violet", "pink", "red")


def dot(size):
    r = size / 2
    return [circle(r, r, r - 1.5, WHITE, 2.5), circle(r - r * 0.3, r - r * 0.3, r * 0.25, "#ffffffff")]


# Aim preview: 21 dots along the path, then a ring where it ends.
for _index, _size in enumerate((12, 11, 10)):
    picture(f"locus_point{_index}.png", _size, _size, dot(_size))
picture("locus_lastpoint.png", 30, 30, circle(15, 15, 11, None, 5, INK), circle(15, 15, 11, None, 3, "#ff6a5a"),
        circle(15, 15, 3, "#ff6a5a", 1.5))


def arrow_marker(level):
    color = VIP_COLOURS[level]
    return [path("M24 58L4 30Q0 24 8 24H16V6Q16 2 20 2H28Q32 2 32 6V24H40Q48 24 44 30Z", shades(color), 3),
            path("M20 8V28", None, 3, "#ffffffa0"),
            level and emoji("👑", 24, -2 + 12, 22)]


for _level in VIP_LEVELS:
    _arrow = picture(f"b_vip{_level}_arrow.png", 48, 72, group(arrow_marker(_level), y=10))
    _parts = [Part(_arrow, y=wave(7, 0, cycles=2), pivot=(0.5, 0))]
    if _level:
        _spark = picture(f"b_vip{_level}_spark.png", 24, 24, sparkle(12, 12, 22))
        _parts.insert(0, Part(_spark, x=lambda t: 26 * math.cos(math.tau * t), y=lambda t: 30 + 10 * math.sin(math.tau * t),
                              pivot=(0.5, 0.5)))
    animation(f"b_vip{_level}.scml", Clip("bounce", 1.2, _parts))


def ring(width, t):
    """A glowing ring round a combatant's feet, with dashes that run round it."""
    h = width * 0.28
    cx, cy = width / 2 + 4, h / 2 + 4
    return [ellipse(cx, cy, width / 2, h / 2, None, 7, "#ffe27a80"),
            ellipse(cx, cy, width / 2, h / 2, None, 3, "#fff3b0", stroke_dasharray="14 10", stroke_dashoffset=-24 * t * 4)]


for _name, _width, _foot in (("role_ball", 96, 35), ("boss_ball", 180, 90)):
    _pictures = frames(_name, 6, _width + 8, _width * 0.28 + 8, lambda t, w=_width: group(ring(w - 6, t), x=3, y=3))
    animation(f"{_name}.scml", flip_book(_pictures, fps=10, y=-_foot + 4))


def aura(t):
    def flame(i):
        x, sway = 20 + i * 14, (t + i / 5) * math.pi
        tip = 30 + 10 * ((i + round(t * 5)) % 3)
        outline = f"M{x} 90Q{x - 8} {60 - 20 * abs(math.sin(sway))} {x} {tip}Q{x + 8} {60 - 10 * abs(math.cos(sway))} {x} 90Z"
        return path(outline, gradient("#fff3b0f0", "#ff9a2ab0"), 1.5, "#ff7a2a")

    flames = [flame(i) for i in range(6)]
    return [glow(55, 70, 120, "#ffd060", 0.5), ellipse(55, 86, 52, 12, "#ffd06080"), flames, sparkle(20 + 70 * t, 40 - 20 * t, 10)]


animation("role_pow.scml", flip_book(frames("role_pow", 5, 110, 100, aura), fps=10, y=46))


def grave(t):
    rise = min(1, t * 2.2)
    return [ellipse(40, 92, 30, 6, INK, opacity=0.25),
            group(path("M18 92V44Q18 24 40 24Q62 24 62 44V92Z", ("#c4c8da", "#7c819e"), 3),
                  stroke("M40 38V70M30 48H50", "#5a5f80", 5), y=92 * (1 - rise)),
            t > 0.45 and emoji("👻", 58, 28 - 20 * (t - 0.45), 34)]


_die = frames("b_weapon_die", 8, 80, 100, grave)
animation("b_weapon_die.scml", Clip("die", 1.6, [Part({0: _die[0], **{(i + 1) / 8 * 0.6: name for i, name in enumerate(_die[1:])}},
                                                   y=50, pivot=(0.5, 0.5))], loop=False))


def revive_sign(t):
    grow = 1 + 0.08 * math.sin(math.tau * t)
    return [rays(100, 100, 200, "#fff3b0", 12, 0.5, angle=30 * t), glow(100, 100, 150, "#a8ee62", 0.6),
            group(badge(0, 0, 96, "green", None), emoji("💖", 0, 0, 56), x=100, y=100, scale=grow),
            arrow(100, 180, 36, "down", "gold")]


animation("b_revive.scml", flip_book(frames("b_revive", 8, 200, 200, revive_sign), fps=8))


def effect_frames(number, draw, count=6):
    """Drawn in a 120 by 140 box with the foot at its bottom; 10 px of room are added above and below."""
    return frames(f"effect_{number}", count, 120, 160, lambda t: group(draw(t), y=10))


def _circling(glyph, radius, count):
    def draw(t):
        return [emoji(glyph, 60 + radius * math.cos(math.tau * (t + i / count)),
                      24 + radius * 0.3 * math.sin(math.tau * (t + i / count)), 20) for i in range(count)]
    return draw


_EFFECTS = {
    1: lambda t: [[stroke(crack, "#f4f8ff", 3, 1.5, opacity=0.75 + 0.25 * math.sin(math.tau * (t + i / 3)))
                   for i, crack in enumerate(("M36 82L46 96L39 107L50 121", "M82 84L72 99L81 111L72 127", "M59 88L63 102L56 114"))],
                  [polygon([(x, 112 + 26 * ((t + x / 97) % 1)), (x + 5, 118 + 26 * ((t + x / 97) % 1)), (x - 3, 121 + 26 * ((t + x / 97) % 1))],
                           "#e8f0ff", 1) for x in (40, 66, 86)]],
    2: lambda t: [bubble(66, 30 + 3 * math.sin(math.tau * t), 52, 48, 0.2, "white"), emoji("🤐", 92, 50 + 3 * math.sin(math.tau * t), 30)],
    3: lambda t: [path(f"M10 {130 - 4 * math.sin(math.tau * t)}Q40 100 60 128T110 {126 + 4 * math.sin(math.tau * t)}", None, 6, "#3aa63a"),
                  [emoji("🌿", 20 + 40 * i, 116 - 6 * math.sin(math.tau * (t + i / 3)), 22) for i in range(3)]],
    4: lambda t: [ellipse(60, 96, 56, 56, gradient("#7fd6ff30", "#2a7be060"), 3, "#bfeeff"),
                  ellipse(44, 70, 14, 8, "#ffffff90"), sparkle(92, 60 + 10 * math.sin(math.tau * t), 14)],
    5: lambda t: [emoji("🔥", 30 + 30 * i, 110 - 10 * abs(math.sin(math.pi * (t + i / 3))), 30) for i in range(3)],
    6: lambda t: [emoji("💰", 60, 60 - 30 * t, 40), [emoji("🪙", 60 + 40 * math.cos(math.tau * (t + i / 4)), 90 - 50 * t, 20) for i in range(4)]],
    7: _circling("⭐", 30, 3),
    8: lambda t: [glow(60, 90, 110, "#fff59a", 0.35 + 0.2 * math.sin(math.tau * t)),
                  [path(f"M{30 + 30 * i} 60l-8 20h10l-6 20", None, 3, "#fff07a") for i in range(3) if (i + round(t * 6)) % 2]],
}
_STANDING = {1, 3, 4, 5, 8}  # Drawn round the body; the others float over the head.
for _number, _draw in _EFFECTS.items():
    _frames = effect_frames(_number, _draw)
    once = _number == 6
    animation(f"effect_{_number}.scml", flip_book(_frames, fps=8, loop=not once, y=70 if _number in _STANDING else 100))


def swap_portal(t):
    """A position swap: a swirl that opens, spins and closes where the combatant leaves and where it lands."""
    open_ = math.sin(math.pi * t)
    spin = 300 * t
    arcs = [group(path("M0 -44A44 44 0 0 1 44 0", None, 7, "#8fe8ff"), path("M0 44A44 44 0 0 1 -44 0", None, 7, "#d59aff"),
                  x=60, y=60, angle=spin + 40 * ring, scale=(0.45 + 0.55 * open_) * (1 - 0.22 * ring)) for ring in range(3)]
    return [glow(60, 60, 150 * (0.5 + open_ / 2), "#b78cff", 0.65 * open_), ellipse(60, 60, 40 * open_ + 4, 40 * open_ + 4, "#2a1a5a90"),
            arcs,
            [sparkle(60 + 50 * open_ * math.cos(math.tau * (t + i / 5)), 60 + 50 * open_ * math.sin(math.tau * (t + i / 5)), 14)
             for i in range(5)]]


def life_swap(t):
    """A life swap: two hearts circle each other above the combatant, trading places."""
    a = math.tau * t
    return [glow(60, 60, 120, "#ff8ab0", 0.45),
            ellipse(60, 60, 46, 16, None, 3, "#ffd0e0a0", stroke_dasharray="10 8", stroke_dashoffset=-40 * t),
            heart(60 + 42 * math.cos(a), 60 + 14 * math.sin(a), 30, "red"),
            heart(60 - 42 * math.cos(a), 60 - 14 * math.sin(a), 30, "green"),
            sparkle(60, 60 - 30 * abs(math.sin(a)), 12)]


# Centred on the combatant's middle: the swap flashes on the terrain, the life swap on the body.
animation("effect_9.scml", flip_book(frames("effect_9", 7, 120, 120, swap_portal), fps=8, loop=False))
animation("effect_10.scml", flip_book(frames("effect_10", 8, 120, 120, life_swap), fps=8))

# A puff of violet smoke where a combatant slips into stealth or steps out of it.
particles("b_stealth.plist", "fx_puff.png", maxParticles=36, duration=0.25, emissionRate=150, life=(1.0, 0.3), angle=(90, 180),
          speed=(70, 30), x=(0, 34), y=(0, 22), startSize=(40, 12), endSize=(96, 24), startSpin=(0, 180), endSpin=(180, 180),
          startColor="#d8c8ffe0", endColor="#7a62b000")

# Particles of the special shot, the storm and the win.
particles("b_nirvana.plist", "fx_star.png", additive=True, maxParticles=40, duration=-1, emissionRate=30, life=(0.9, 0.3),
          angle=(90, 30), speed=(70, 20), x=(0, 30), y=(0, 10), startSize=(20, 6), endSize=4, startSpin=(0, 180),
          endSpin=(180, 180), startColor="#fff3b0ff", endColor="#ff9a2a00")
particles("storm_1.plist", "fx_puff.png", maxParticles=120, duration=2.2, emissionRate=70, life=(1.4, 0.4), angle=(100, 40),
          speed=(160, 60), x=(0, 60), y=(0, 40), gravityX=-120, startSize=(70, 20), endSize=(130, 30), startSpin=(0, 180),
          endSpin=(360, 180), startColor="#8a7ab0c0", endColor="#3a2e6400")
particles("storm_bz1.plist", "fx_rock.png", maxParticles=24, duration=0.15, emissionRate=160, life=(0.9, 0.3),
          angle=(90, 60), speed=(200, 80), gravityY=-480, x=(0, 50), startSize=(18, 6), endSize=(8, 3),
          startSpin=(0, 180), endSpin=(360, 180), startColor="#8a6a5aff", endColor="#5a4a4a40")
particles("b_Victory_Upgrade.plist", "fx_confetti.png", maxParticles=90, duration=1.2, emissionRate=90, life=(2.4, 0.6),
          angle=(90, 70), speed=(360, 120), gravityY=-260, x=(0, 80), startSize=(20, 6), endSize=(14, 4),
          startSpin=(0, 360), endSpin=(720, 360), startColor="#ffe27aff", endColor="#ff6a8a80")
