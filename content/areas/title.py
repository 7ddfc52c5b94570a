"""The title picture, the logos and the window icon."""

import random

from PIL import Image

from baker import painted, picture, rasterize
from kit import *

WIDTH, HEIGHT = 1136, 640
NARROW_WIDTH = 960
SKIN = ("#ffe6cc", "#ffcfa3")


def gunner(hair, girl):
    """A head and shoulders in goggles, facing right, with the neck at the origin."""
    top, bottom = shades(hair)
    eyes = [[ellipse(x, -36, 6.5, 9, INK), ellipse(x, -32, 4, 4, "#5a8be8"), circle(x + 2, -40, 2.8, WHITE),
             stroke(f"M{x - 7} {-51 + tilt}L{x + 7} {-51 - tilt}", darken(bottom), 3)] for x, tilt in ((0, -1), (27, 1))]
    tail = path("M-30-78C-76-104-98-52-84-8C-72-26-56-22-40-52Z", hair, 3)
    spikes = path("M-38-62L-60-72L-42-80L-50-100L-24-94L-16-114L2-98L24-108L28-88Z", hair, 3)
    fringe = "M-42-30C-58-104 52-116 47-52Q36-56 30-68Q22-54 8-66Q-4-52-18-62Q-20-42-30-28Z"
    return [tail if girl else spikes, path("M-28 26Q-28-6 0-6Q28-6 28 26Z", "teal" if girl else "orange", 3),
            path("M-18-2L-50 2L-42 10L-52 20L-16 8Z", "gold" if girl else "red", 3),
            rect(-22, -8, 46, 15, "gold" if girl else "red", 7, 3),
            path("M-38-50C-38-96 44-96 44-48C48-14 28-3 4-3C-22-3-38-18-38-50Z", SKIN, 3), eyes,
            [ellipse(x, -22, radius, 4, "#ff8f8f", opacity=0.6) for x, radius in ((-11, 7), (36, 4.5))],
            path("M6-21Q15-19 23-22Q22-9 14-9Q7-10 6-21Z", "#c9364b", 2.2), path(fringe, hair, 3),
            circle(-33, -31, 7.5, SKIN, 2.5), stroke("M-40-66Q0-92 42-76", "#7a4a28", 7, 2),
            [[circle(x, -83, 12.5, "gold", 2.5), circle(x, -83, 8, "blue", 1.5), circle(x - 2.5, -86, 2.5, WHITE)]
             for x in (0, 27)]]


def tank(color, driver, elevation, firing):
    """A tank facing right, standing on the origin."""
    flash = [glow(150, 0, 210, "#ffe27a"), polygon(star_points(156, 0, 48, 24, 9), "orange", 3),
             polygon(star_points(152, 0, 29, 15, 9), "#fff6c0")]
    barrel = [firing and flash, path("M0-19L108-15V15L0 19Z", ("#d5ddf5", "#5b6486"), 3),
              stroke("M20-9L96-8", WHITE, 4, opacity=0.7), rect(52, -21, 12, 42, "gold", 4, 3),
              rect(102, -23, 24, 46, "gold", 8, 3)]
    wheels = [[circle(x, -25, 16, "silver", 2.5), circle(x, -25, 7, "gold", 2)] for x in range(-76, 77, 38)]
    return [ellipse(0, 0, 122, 12, INK, opacity=0.28), group(barrel, x=34, y=-92, angle=-elevation),
            stroke("M-88-80L-104-196", "#8c542b", 3.5, 2),
            path("M-104-194Q-126-200-152-178Q-126-178-100-162Z", color, 2.5),
            group(driver, x=-30, y=-124), rect(-68, -112, 78, 18, "steel", 8, 3),
            path("M-98-46V-78Q-98-102-72-102H30Q78-102 100-46Z", shades(color), 3.5),
            path("M-88-80Q-88-94-70-94H28Q52-94 66-80Z", gradient("#ffffffa0", "#ffffff20")), star(-28, -72, 34),
            [rivet(x, -64, 3.5, "silver") for x in (-82, -62, 8, 28, 48)], circle(84, -66, 9, "gold", 2.5),
            rect(-104, -50, 208, 50, ("#5d5578", "#332b4a"), 25, 3.5),
            rect(-100, -46, 200, 42, None, 21, 4, "#8e87ab", stroke_dasharray="3 11"), wheels,
            rect(-108, -58, 216, 13, "gold", 6, 3)]


def tower(x, foot, width, height):
    left, top = x - width / 2, foot - height
    return [rect(left, top, width, height, gradient("#fffaf0", "#cfd0ea", to=(1, 0))),
            stroke(f"M{x} {top - width}v-16", "#7d76a8", 1.5), path(f"M{x} {top - width - 17}l14 4l-14 5Z", "#ffc93c"),
            polygon([(left - 4, top), (x, top - width * 1.25), (left + width + 4, top)],
                    gradient("#ff9a86", "#cf5468", to=(1, 0))), rect(x - 3, top + 8, 6, 11, "#7d86bd", 3)]


def castle():
    return [rect(-52, -34, 104, 44, "#e4e2f2"), [rect(x, -40, 7, 8, "#e4e2f2") for x in range(-44, 44, 12)],
            tower(-18, -30, 20, 42), tower(14, -30, 26, 62), tower(-54, 10, 22, 62), tower(54, 10, 22, 62),
            rect(-10, -18, 20, 36, "#7d76a8", 10)]


def sky_isle():
    return [path("M-60 0Q-50 30-28 34L-16 62L2 48L14 76L32 36Q54 28 60 0Z", ("#c9a184", "#8f86b8")),
            path("M-64 0Q0-22 64 0Q62 14 48 8Q36 20 22 10Q6 22-10 10Q-26 20-40 9Q-60 16-64 0Z", ("#b4ee7c", "#62bd68")),
            tree(-22, -6, 58, ("#ffd0e6", "#f08ab8"), 0), pine(24, -6, 46, line=0)]


def balloon():
    envelope = path("M0 44C-58 4-42-48 0-48C42-48 58 4 0 44Z", "red")
    return [stroke("M-12 32L-7 54M12 32L7 54", "#8c542b", 1.5), envelope, rect(-9, 52, 18, 13, "wood", 3),
            clip(envelope, ellipse(0, -2, 26, 48, "#fff6df"), ellipse(0, -2, 10, 48, "red"),
                 circle(-14, -16, 62, None, 22, INK, opacity=0.13))]


def bluff(seed):
    """The grassy cliff at the left edge on which a tank stands."""
    dice = random.Random(seed)
    earth = path("M-20 500H330Q384 504 372 548Q352 580 376 606L392 660H-20Z", ("#b9783f", "#6b3d22"), 3)
    stones = [ellipse(dice.uniform(0, 380), dice.uniform(560, 640), size, size * 0.62,
                      dice.choice(["#d39c63", "#5c3320"]), opacity=0.5) for size in list(range(5, 17)) * 2]
    scallops = "".join(f"q-{step / 2} {dice.uniform(18, 30):.0f}-{step} 0" for step in (36, 48, 40, 56, 44, 50, 42, 54, 50))
    turf = f"M-20 470Q90 462 200 482T350 492Q394 498 388 528{scallops}Z"
    return [earth, clip(earth, stones, group(path(turf, INK, opacity=0.28), y=12)), path(turf, "green", 3),
            clip(path(turf), stroke("M-20 476Q90 468 200 488T360 499", "#d4ff94", 7, opacity=0.7)),
            [grass_tuft(x, y, 15) for x, y in ((60, 512), (140, 524), (300, 522), (352, 520))],
            [flower(x, y, 24, color) for x, y, color in ((104, 520, WHITE), (366, 514, "#ffb9dc"), (28, 516, "#ffe27a"))]]


def distance():
    meadow = ridge(WIDTH, 500, 16, 4)
    return [sky(WIDTH, 480, ("#2479e0", "#5cb9fb", "#bfe9ff", "#fff3cf")), rays(568, 190, 1500, WHITE, 20, 0.32),
            glow(568, 220, 760, "#fff6cf", 0.75),
            [cloud(*spot) for spot in ((90, 110, 230, 1), (1040, 250, 210, 2), (880, 62, 130, 3))],
            [cloud(x, 410, 380, x, shade="#e3eefc", opacity=0.85) for x in (60, 400, 760, 1090)],
            group(sky_isle(), x=112, y=196, scale=0.85), group(balloon(), x=1004, y=96, scale=0.85),
            mountains(WIDTH, 460, 170, seed=3, count=7), hills(WIDTH, HEIGHT, 444, 16, ("#a5dcb4", "#7cc4b0"), 7),
            ellipse(640, 470, 150, 56, ("#b5e6a8", "#86cca0")), group(castle(), x=640, y=416, scale=0.8),
            hills(WIDTH, HEIGHT, 500, 16, ("#a9e57e", "#4fae62"), 4),
            path("M700 486Q600 500 610 520T520 566Q450 600 470 640H700Q590 606 640 570T650 520Q640 500 712 487Z",
                 ("#c8f1ff", "#4aa8ee")),
            [stroke(f"M{x} {y}h{length}", WHITE, 2.5, opacity=0.7)
             for x, y, length in ((560, 572, 36), (510, 606, 44), (584, 622, 30), (622, 532, 18))],
            [pine(x, meadow(x) + 12, size, line=0) for x, size in ((396, 56), (430, 44), (756, 52))],
            [tree(x, meadow(x) + 14, size, line=0) for x, size in ((476, 44), (730, 38))]]


def duel():
    left = [tree(26, 482, 190), bluff(1), group(tank("blue", gunner(("#b9743c", "#6e3d1e"), False), 24, True),
                                                x=232, y=504, angle=2, scale=0.98), bush(30, 660, 190)]
    right = [pine(22, 482, 210), bluff(2), group(tank("red", gunner("pink", True), 28, False), x=232, y=504, angle=2,
                                                 scale=0.98), bush(20, 660, 170), rock(150, 646, 80)]
    return [left, group(right, x=WIDTH, flip=True)]


SCENE = join(distance(), duel())
picture("login_bg.jpg", WIDTH, HEIGHT, SCENE)
picture("login_bg_960.jpg", NARROW_WIDTH, HEIGHT, group(SCENE, x=(NARROW_WIDTH - WIDTH) / 2))

for name, width in (("login_logo.png", 720), ("loading_logo.png", 400)):
    picture(name, width, width / LOGO_ASPECT, logo(width / 2, width / LOGO_ASPECT / 2, width))



def _launch():
    # Drawn lying on its side: the game turns it back a quarter to the left.
    return rasterize(WIDTH, HEIGHT, SCENE, rect(0, 0, WIDTH, HEIGHT, INK, opacity=0.18),
                     logo(WIDTH / 2, 250, 640)).transpose(Image.Transpose.ROTATE_270)


painted("Default-1236w.png", _launch)

# The makers' card, shown between the launch picture and the update.
picture("studio-568h@2x.jpg", WIDTH, HEIGHT, sky(WIDTH, HEIGHT, ("#141a45", "#2b3a8f", "#5b4fb0")),
        starfield(WIDTH, HEIGHT, 90, 7), rays(WIDTH / 2, 270, 1300, WHITE, 16, 0.12),
        glow(WIDTH / 2, 270, 560, "#ffe27a", 0.35), bomb(WIDTH / 2, 250, 190), star(WIDTH / 2, 256, 70),
        title("Quorvant", WIDTH / 2, 440, 110, "gold"),
        [sparkle(x, y, size, "#fff6c0") for x, y, size in ((300, 190, 40), (836, 150, 30), (880, 400, 36))])

TILE = rect(3, 3, 122, 122, "blue", 28)
picture("icon.png", 128, 128, TILE, clip(TILE, rays(58, 74, 240, WHITE, 12, 0.6)), rect(3, 3, 122, 122, None, 28, 4),
        bomb(57, 75, 78), star(57, 77, 38))
