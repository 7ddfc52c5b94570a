"""The synthesised sound effects."""

import numpy as np

from baker.audio import effect
from baker.synth import bell, chimes, clock, decay, echo, glide, layer, looped, noise, swell, tone, whoosh

METAL = ((1, 1), (1.51, 0.6), (2.32, 0.55), (2.97, 0.35), (4.13, 0.25), (5.4, 0.12))
WOOD = ((1, 1), (2.6, 0.35), (4.9, 0.1))
REED = (1, 0.5, 0.33, 0.2, 0.12, 0.06)


def thump(seconds, start, end):
    return decay(tone(seconds, glide(seconds, start, end * 1.3, end), (1, 0.35, 0.12)), seconds / 5)


def pop(start, end, seconds=0.09):
    return decay(tone(seconds, glide(seconds, start, end, end), (1, 0.15)), seconds / 4)


def blast(seconds):
    return np.tanh(1.4 * layer(thump(seconds * 0.6, 150, 42), decay(noise(seconds, 60, 850), seconds / 6),
                               0.7 * decay(noise(seconds / 2, 400, 4200, 2), seconds / 22)))


def scatter(count, seconds, make, seed=1):
    """Grains from `make(random number)`, thinning out and fading over `seconds`."""
    dice = np.random.default_rng(seed)
    return layer(*((share ** 1.5 * seconds, make(dice.random()) * (1 - 0.8 * share)) for share in dice.random(count)))


def tinkle(chance):
    return bell(2200 + 3200 * chance, 0.035, METAL[:3])


@effect("select.mp3", gain=-8)
def click():
    return layer(pop(520, 980), 0.3 * bell("E6", 0.015, WOOD))


@effect("button.mp3", gain=-8)
def lobby_click():
    return layer(pop(420, 760), (0.05, 0.7 * pop(640, 1140)))


@effect("clipout1.wav", gain=-7)
def snip():
    return layer(decay(noise(0.06, 1800, 7000), 0.008), (0.06, decay(noise(0.09, 1200, 5000), 0.012)),
                 (0.06, bell(1500, 0.015, METAL)))


@effect("buy.mp3", gain=-3)
def till():
    return layer(0.35 * scatter(9, 0.25, tinkle), bell("B5", 0.05), (0.08, bell("E6", 0.15)))


@effect("item.mp3", gain=-4)
def pick_up():
    return layer(pop(330, 700), (0.04, chimes("G5 D6 G6", 0.055, 0.07)))


@effect("forging.mp3", gain=-1)
def anvil():
    def strike(ring):
        return layer(bell(830, ring, METAL), decay(noise(0.05, 900, 7000), 0.006), 0.8 * thump(0.12, 240, 110))

    return layer(0.7 * strike(0.05), (0.22, 0.7 * strike(0.05)), (0.48, strike(0.16)))


@effect("upgrade.mp3", gain=-1)
def level_up():
    chord = layer(*(bell(note, 0.24) for note in ("C5", "G5", "E6", "C7")))
    return echo(layer(chimes("C5 E5 G5 C6 E6 G6", 0.065, 0.08), (0.42, 0.7 * chord),
                      0.25 * swell(whoosh(0.6, 700, 6000), 0.75)), 0.12, 0.22)


@effect("ui_sd_music1_1.mp3", gain=-3)
def first_star():
    return echo(chimes("G5 C6", 0.05, 0.14))


@effect("ui_sd_music1_2.mp3", gain=-3)
def second_star():
    return echo(chimes("C6 E6", 0.05, 0.14))


@effect("ui_sd_music1_3.mp3", gain=-3)
def third_star():
    return echo(chimes("E6 G6 C7", 0.05, 0.18))


@effect("robot-move.mp3", gain=-9)
def robot_steps():
    def step(servo):
        return layer(0.35 * swell(tone(0.17, glide(0.17, servo, servo * 1.6), REED)),
                     (0.16, thump(0.12, 190, 80)), (0.16, 0.35 * bell(servo * 2, 0.025, METAL)))

    return looped(layer(*((index * 0.3, step(servo)) for index, servo in enumerate((260, 220) * 2))), 1.2)


@effect("tank-move.mp3", gain=-9)
def tank_tracks():
    engine = (tone(1, 62, REED) + 0.6 * noise(1, 60, 420)) * (0.7 + 0.3 * tone(1, 16))
    links = [(index / 8, 0.4 * bell(520 + 70 * (index % 3), 0.014, METAL)) for index in range(8)]
    return looped(layer(engine, *links), 1)


@effect("airship-move.mp3", gain=-10)
def propeller():
    return (tone(1, 118, REED) * 0.6 + noise(1, 250, 1500)) * (0.62 + 0.38 * tone(1, 22))


@effect("animal-move.mp3", gain=-10)
def hooves():
    beats = [(stride * 0.4 + at, layer(bell(note, 0.014, WOOD), 0.7 * thump(0.08, 170, 90)))
             for stride in range(3) for at, note in ((0, 560), (0.09, 470), (0.2, 640))]
    return looped(layer(*beats), 1.2)


@effect("dopeoff.mp3", gain=-7)
def take_aim():
    ratchet = [(index * 0.045, bell(700 + 90 * index, 0.008, METAL)) for index in range(5)]
    return layer(*ratchet, 0.35 * swell(tone(0.28, glide(0.28, 200, 420), REED[:3]), 0.7))


@effect("shoot.mp3", gain=1)
def shot():
    return layer(thump(0.3, 330, 62), 0.9 * decay(noise(0.25, 250, 3600), 0.028),
                 (0.03, 0.22 * swell(whoosh(0.45, 2400, 800), 0.15)))


@effect("uniqueskill.mp3", gain=2)
def special_shot():
    charge = swell(tone(0.22, glide(0.22, 260, 1500), REED[:4]), 0.9)
    beam = decay(tone(0.7, glide(0.7, 1700, 420, 160) * (1 + 0.06 * tone(0.7, 28)), REED[:4]), 0.14)
    return layer(0.4 * charge, (0.18, blast(0.7)), (0.18, 0.4 * echo(beam)), (0.25, 0.2 * scatter(10, 0.5, tinkle)))


@effect("blowup.mp3", gain=5)
def explosion():
    debris = scatter(16, 0.7, lambda chance: decay(noise(0.05, 500 + 1500 * chance, 3800), 0.008))
    return layer(blast(1.3), (0.12, 0.22 * debris))


@effect("readable.mp3", gain=-5)
def time_running_out():
    beep = decay(tone(0.14, 988, (1, 0, 0.18)), 0.07, 0.005)
    return layer(*((at, beep) for at in (0, 0.16, 1, 1.16)))


@effect("flash.mp3", gain=-4)
def blink():
    zap = swell(tone(0.25, glide(0.25, 320, 2600) * (1 + 0.1 * tone(0.25, 44)), (1, 0.2)), 0.6)
    return echo(layer(zap, 0.4 * swell(whoosh(0.25, 900, 6000), 0.7), (0.22, 0.6 * bell("A6", 0.06))), 0.08)


@effect("health.mp3", gain=-5)
def heal():
    return echo(layer(chimes("F5 A5 C6 F6", 0.06, 0.1), 0.3 * swell(tone(0.5, 349, (1, 0.4)), 0.3)), 0.11)


@effect("falling.mp3", gain=-6)
def slide_down():
    return layer(swell(tone(0.75, glide(0.75, 1150, 700, 260) * (1 + 0.025 * tone(0.75, 9)), (1, 0.12)), 0.12),
                 (0.68, 0.9 * thump(0.2, 180, 70)))


@effect("invisible.mp3", gain=-6)
def vanish():
    return echo(layer(chimes("E7 C7 G#6 E6 C6 G#5", 0.06, 0.06) * 0.6, 0.6 * swell(whoosh(0.7, 5000, 600), 0.25)))


@effect("frozon.mp3", gain=-4)
def freeze():
    crackle = scatter(36, 0.55, lambda chance: decay(noise(0.03, 2000 + 3000 * chance, 9000), 0.003))[::-1]
    return layer(0.6 * crackle, 0.4 * swell(whoosh(0.65, 1200, 5200), 0.8),
                 (0.55, bell("B6", 0.14, METAL[:4]) * 0.6), (0.55, 0.6 * thump(0.15, 300, 140)))


@effect("frozondisappear.mp3", gain=-4)
def shatter():
    return layer(1.4 * decay(noise(0.3, 1500, 8000), 0.03), 0.5 * scatter(22, 0.5, tinkle, 3), thump(0.1, 380, 170))


@effect("storm.wav", gain=-1)
def storm():
    rumble = noise(2.4, 35, 240) * (0.75 + 0.25 * np.sin(clock(2.4) * 23))
    return layer(0.7 * swell(whoosh(2.8, 280, 900, 480, 1100, 320), 0.35),
                 (0.3, 0.8 * decay(noise(0.6, 300, 4200), 0.07)), (0.32, 1.5 * decay(rumble, 0.5, 0.04)))
