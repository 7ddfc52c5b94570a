"""The campaign's computer foes: a monster for each stage map ("b_mobs_%d.scml", 12 when the stage is unknown) and
the two bosses ("b_boss_%d.scml"). Their entries follow the weapons': 0 to 5 face left and 10 to 15 right."""

import math

from baker import Clip, Part, animation, wave
from areas.figures.pen import (BLACK, BLUE, BROWN, CREAM, FOREST, GOLD, GREEN, INK, IRON, ORANGE, PINK, RED, STEEL, TEAL,
                               WHITE, Box, ball, bolt, dark, dots, draw, flat, flipped, glow, inked, light, line, oval, puff,
                               shine, slab, solid, tube)

from .rigs import FIRE, FROZEN, HURT, LENGTHS, LOOPS, SPECIAL, STANDBY, WALK, keyed

MOB_BOX = Box(-56, -100, 112, 110)
BOSS_BOX = Box(-112, -200, 224, 206)
GUN_BOX = Box(-12, -14, 48, 28)
GUN_MOUNT = (12, 42)  # Up from the foot; the muzzle ends near where the shell starts.
GUN_TILT = 20


def eyes(x1, x2, y, hurt, size=5, colour=INK):
    if hurt:
        return line(f"M{x1 - size},{y - size}L{x1 + size * .6},{y}L{x1 - size},{y + size}M{x2 + size},{y - size}"
                    f"L{x2 - size * .6},{y}L{x2 + size},{y + size}", INK, 2.6)
    return "".join(flat(oval(x, y, size * .8, size), colour) + dots("#fff", size * .35, (x - size * .25, y - size * .4))
                   for x in (x1, x2))


def mouth(x, y, hurt, width=8):
    if hurt:
        return inked(oval(x, y + 2, width * .5, width * .6), "#a02a48", 1.4)
    return line(f"M{x - width / 2},{y}Q{x},{y + width * .6} {x + width / 2},{y}", INK, 2)


def pumpkin(hurt):
    ribs = line("M-12,-50Q-20,-28 -12,-6M0,-52V-4M12,-50Q20,-28 12,-6", dark(ORANGE, .4), 2)
    return (tube("M0,-50Q2,-62 10,-64", FOREST, 4) + solid(puff(-4, -60, 8, 5, 5), GREEN, depth=1)
            + solid(oval(0, -28, 34, 26), ORANGE, ribs) + eyes(-10, 10, -34, hurt, 6, "#ffe27a")
            + (mouth(0, -18, True) if hurt else inked("M-14,-20L-8,-14L-2,-20L4,-14L10,-20L14,-16Q0,-6 -14,-16Z", "#ffe27a", 1.6)))


def slime(hurt):
    body = "M-34,-4Q-38,-30 -16,-46Q-6,-58 0,-66Q6,-56 18,-46Q40,-30 34,-4Q0,4 -34,-4Z"
    return (solid(body, "#8fe052", shine("M-24,-26Q-20,-38 -10,-44", 3), dots(light("#8fe052"), 3, (-20, -10), (22, -14)))
            + eyes(-8, 12, -30, hurt, 6) + mouth(2, -18, hurt))


def crab(hurt):
    claw = solid("M30,-40Q44,-56 50,-40Q52,-32 42,-30L46,-38Q40,-44 36,-36Z", RED, depth=1)
    legs = line("M-20,-12L-32,0M-10,-10L-18,2M10,-10L18,2M20,-12L32,0", dark(RED, .4), 4)
    return (legs + solid(oval(0, -22, 34, 18), RED, shine("M-22,-30Q-10,-38 8,-38", 3)) + claw + flipped(claw)
            + tube("M-8,-36V-48M8,-36V-48", RED, 3) + inked(oval(-8, -50, 5), WHITE, 1.4) + inked(oval(8, -50, 5), WHITE, 1.4)
            + (eyes(-8, 8, -50, True, 3) if hurt else dots(INK, 2.2, (-7, -50), (9, -50))) + mouth(0, -18, hurt, 10))


def cactus(hurt):
    arm = tube("M14,-36H26V-56", GREEN, 10)
    return (arm + flipped(tube("M14,-26H24V-44", GREEN, 10))
            + solid("M-16,-2V-56Q-16,-72 0,-72Q16,-72 16,-56V-2Z", GREEN, line("M-6,-64V-6M6,-64V-6", FOREST, 1.6))
            + flat("M-12,-48l-6,-2M12,-40l6,-2M-12,-20l-6,2", INK) + solid("M-26,-70Q0,-92 26,-70Q0,-64 -26,-70Z", GOLD, depth=1)
            + eyes(-6, 7, -46, hurt, 4) + mouth(1, -34, hurt) + inked(oval(0, -72, 5), RED, 1.2))


def gumdrop(hurt):
    body = "M-32,-4Q-36,-40 -14,-58Q0,-68 14,-58Q36,-40 32,-4Q0,2 -32,-4Z"
    sugar = dots("#ffffff", 1.6, (-18, -40), (-6, -52), (10, -46), (20, -30), (-24, -22), (6, -12), (-12, -14), (22, -12))
    return solid(body, PINK, sugar, shine("M-22,-36Q-16,-50 -4,-56", 3)) + eyes(-9, 11, -32, hurt, 5.5) + mouth(1, -20, hurt)


def toadstool(hurt):
    cap = "M-40,-44Q-38,-82 0,-84Q38,-82 40,-44Q0,-36 -40,-44Z"
    return (solid("M-14,-2Q-18,-26 -12,-44H12Q18,-26 14,-2Q0,2 -14,-2Z", CREAM) + eyes(-6, 7, -26, hurt, 4) + mouth(0, -14, hurt)
            + solid(cap, RED, dots(WHITE, 5, (-22, -60), (4, -72), (24, -56), (-4, -52)), shine("M-28,-62Q-20,-76 -6,-80", 3)))


def ghost(hurt):
    veil = "M-30,-20Q-30,-80 0,-80Q30,-80 30,-20Q30,-6 26,4L16,-4L8,6L0,-4L-8,6L-16,-4L-26,4Q-30,-6 -30,-20Z"
    return glow(0, -40, 48, "#bfeeff", .5) + solid(veil, WHITE) + eyes(-9, 9, -52, hurt, 6) + mouth(0, -36, hurt, 10)


def snowman(hurt):
    return (solid(oval(0, -20, 26, 20), WHITE, dots(IRON, 2.4, (0, -26), (0, -14))) + solid(oval(0, -54, 19, 17), WHITE)
            + eyes(-6, 7, -58, hurt, 3.5) + solid("M2,-52L20,-49L2,-46Z", ORANGE, depth=1)
            + (mouth(0, -44, True, 6) if hurt else "")
            + solid(slab(-14, -86, 28, 18, 2), BLACK) + solid(slab(-20, -70, 40, 5, 2), BLACK, flat("M-14,-72h28v3h-28Z", RED))
            + tube("M-24,-30L-40,-44M24,-30L34,-46", BROWN, 3))


def fire_imp(hurt):
    flame = "M-14,-58Q-20,-80 -6,-92Q-4,-78 2,-76Q6,-90 16,-96Q12,-76 18,-62Z"
    horn = solid("M-18,-58L-24,-72L-10,-62Z", CREAM, depth=1)
    grin = line("M-8,-28Q1,-20 10,-28", INK, 2.2) + flat("M-4,-26l2,3l2,-3ZM4,-26l2,3l2,-3Z", WHITE)
    return (solid(flame, ORANGE, flat("M-6,-62Q-8,-74 0,-80Q2,-70 8,-66Z", "#ffe27a")) + tube("M-12,-8V0M12,-8V0", RED, 6)
            + solid(oval(0, -36, 24, 28), RED, shine("M-16,-44Q-12,-56 -2,-60", 3)) + horn + flipped(horn)
            + eyes(-8, 9, -42, hurt, 5, "#ffe27a") + (mouth(1, -26, True) if hurt else grin))


def storm_cloud(hurt):
    return (glow(0, -10, 30, "#fff59a", .6) + inked(bolt(-8, -12, 14), "#fff07a", 1.6) + inked(bolt(12, -8, 10), "#fff07a", 1.4)
            + solid(puff(0, -48, 40, 24, 8), "#9aa4c8", shine("M-26,-56Q-16,-68 0,-68", 3)) + eyes(-10, 12, -50, hurt, 5)
            + mouth(1, -38, hurt, 10))


def alien(hurt):
    return (tube("M-10,-66L-18,-84M10,-66L18,-84", GREEN, 2.4) + ball(-18, -86, 4, PINK) + ball(18, -86, 4, PINK)
            + solid("M-14,-4L-10,-30H10L14,-4Z", TEAL) + solid(oval(0, -50, 24, 22), "#8fe052")
            + (eyes(-9, 9, -50, True, 5) if hurt else flat(oval(-9, -50, 7, 9), INK) + flat(oval(9, -50, 7, 9), INK)
               + dots(WHITE, 2.4, (-11, -54), (7, -54))) + mouth(0, -36, hurt, 6))


def robot(hurt):
    return (tube("M0,-72V-84", STEEL, 2.4) + ball(0, -86, 4, RED) + solid(slab(-22, -72, 44, 34, 8), STEEL)
            + solid(slab(-16, -66, 32, 20, 5), "#3a3f7a") + eyes(-7, 7, -56, hurt, 4, "#7fd6ff")
            + solid(slab(-18, -36, 36, 28, 6), BLUE, flat(oval(0, -22, 5), GOLD)) + tube("M-10,-8V0M10,-8V0", IRON, 6))


def golem(hurt):
    moss = flat("M-60,-150Q-40,-170 -10,-166Q20,-172 50,-152Q20,-158 -4,-156Q-30,-160 -60,-150Z", GREEN)
    return (tube("M-40,-20V0M40,-20V0", IRON, 26) + solid("M-70,-30Q-80,-110 -50,-150Q0,-180 50,-150Q80,-110 70,-30Q0,-10 -70,-30Z",
                                                           "#9a9ab8", dots(dark("#9a9ab8", .3), 6, (-40, -60), (30, -90), (10, -50), (-20, -120)))
            + moss + tube("M-66,-110Q-100,-80 -90,-40M66,-110Q100,-80 90,-50", "#8a8aa8", 26)
            + eyes(-24, 24, -118, hurt, 11, "#ffe27a") + mouth(0, -84, hurt, 28))


def dragon(hurt):
    ribs = line("M-34,-116L-86,-170M-40,-104L-92,-120", dark("#ff8a55", .4), 2)
    wing = solid("M-30,-120L-90,-180Q-100,-130 -80,-100Q-96,-96 -90,-70Z", "#ff8a55", ribs)
    return (wing + tube("M-50,-30Q-90,-20 -86,-60", RED, 16) + tube("M-26,-16V0M26,-16V0", RED, 18)
            + solid(oval(0, -64, 56, 52), RED, flat(oval(10, -50, 32, 34), CREAM)) + solid(oval(30, -130, 38, 30), RED)
            + solid("M12,-156L4,-186L26,-160ZM40,-158L52,-188L58,-154Z", CREAM, depth=1)
            + eyes(22, 46, -136, hurt, 7, "#ffe27a")
            + (mouth(44, -114, True, 14) if hurt else line("M30,-114Q46,-104 62,-116", INK, 3))
            + flat("M56,-122l4,-3M62,-118l4,-2", INK))


MOBS = {9: pumpkin, 1: slime, 5: crab, 2: cactus, 6: gumdrop, 7: toadstool, 11: ghost, 3: snowman, 4: fire_imp,
        8: storm_cloud, 10: alien, 12: robot}
BOSSES = {1: golem, 2: dragon}
FLOATING = {ghost, storm_cloud}


def _gun():
    return (solid("M-4,-6L26,-5V5L-4,6Q-10,0 -4,-6Z", IRON, shine("M-2,-3L22,-2.4"))
            + solid(slab(22, -7, 7, 14, 2.5), GOLD, depth=2))


def creature(name, number, design, box, scale):
    pictures = {}
    for side in ("left", "right"):
        mirror = side == "left"
        shown_box = box.mirrored() if mirror else box
        for hurt in (False, True):
            art = design(hurt)
            pictures[side, hurt] = draw(f"{name}_{number}_{'hurt' if hurt else 'calm'}_{side}.png", shown_box,
                                        flipped(art) if mirror else art)
        if scale == 1:
            pictures[side, "gun"] = draw(f"{name}_{number}_gun_{side}.png", GUN_BOX.mirrored() if mirror else GUN_BOX,
                                         flipped(_gun()) if mirror else _gun())
    centre = -(box.y + box.height / 2)
    clips = {}
    for side in ("left", "right"):
        sign = -1 if side == "left" else 1
        for state in range(6):
            clips[side, state] = _creature_clip(state, side, sign, pictures, centre, scale, design in FLOATING)
    left = [clips["left", state] for state in range(6)]
    right = [clips["right", state] for state in range(6)]
    return animation(f"{name}_{number}.scml", *left, *[left[STANDBY]] * 4, *right)


def _sum(*tracks):
    """Adds numbers and functions of t into one track."""
    return lambda t: sum(track(t) if callable(track) else track for track in tracks)


def _creature_clip(state, side, sign, pictures, centre, scale, floats):
    length = LENGTHS[state]
    hop = bob = shake = lean = 0
    if state == WALK and not floats:
        hop = lambda t: abs(math.sin(t * math.tau * 2)) * 6 * scale
    elif state in (STANDBY, SPECIAL, WALK):
        bob = wave((3 if floats else 1.5) * scale, cycles=1)
    if state == HURT:
        shake = wave(3 * scale, cycles=4)
    if state in (FIRE, SPECIAL):
        start = 0 if state == FIRE else 0.55
        kick = keyed({0: 0, start: 0, start + 0.08: 6, start + 0.45: 0, 1: 0})
        lean = lambda t: sign * kick(t)

    parts = []
    if state == SPECIAL:
        parts.append(Part("b_weapon_light.png", x=0, y=50 * scale, pivot=(0.5, 0.5)))
    # The gun is held at the side, behind the body, so that it hides no face.
    if (side, "gun") in pictures:
        gx, gy = GUN_MOUNT
        pivot = -GUN_BOX.x / GUN_BOX.width
        parts.append(Part(pictures[side, "gun"], x=_sum(sign * gx, shake), y=_sum(gy, hop, bob), angle=sign * GUN_TILT,
                          pivot=(pivot if side == "right" else 1 - pivot, 0.5)))
    parts.append(Part(pictures[side, state == HURT], x=_sum(shake), y=_sum(centre, hop, bob), angle=_sum(lean),
                      pivot=(0.5, 0.5)))
    muzzle = (38 * sign, 51) if scale == 1 else (60 * sign, 110)
    if state == FIRE:
        parts.append(Part({0: "b_weapon_light4.png", 0.12: "b_weapon_light2.png", 0.24: None},
                          x=muzzle[0], y=muzzle[1], pivot=(0.5, 0.5)))
    if state == SPECIAL:
        parts.append(Part({0: "b_weapon_light1.png", 0.2: "b_weapon_light2.png", 0.4: "b_weapon_light3.png",
                           0.55: "b_weapon_light4.png", 0.75: None}, x=muzzle[0], y=muzzle[1], pivot=(0.5, 0.5)))
    if state == FROZEN:
        parts.append(Part(f"{side}_b_weapon_freeze.png", x=0, y=52 * scale, pivot=(0.5, 0.5)))
    names = ("standby", "walk", "fire", "special", "hurt", "frozen")
    return Clip(f"{names[state]}_{side}", length, parts, LOOPS[state])


for _map, _design in MOBS.items():
    creature("b_mobs", _map, _design, MOB_BOX, 1)
for _kind, _design in BOSSES.items():
    creature("b_boss", _kind, _design, BOSS_BOX, 2)
