"""The bare figure. Every worn piece is drawn in its coordinates: x from the middle, y down from the top of the head."""

from .pen import *

GIRL, BOY = 0, 1
_GIRLS_PIECES = {12, 14, 16, 18, 20, 166, 167, 168, 169, 302, 304, 22, 24, 26, 28, 30, 174, 175, 176, 177, 306, 308,
                 32, 34, 36, 38, 40, 62, 64, 66, 68, 70, 42, 44, 46, 48, 50, 72, 74, 53, 56, 57, 58, 59, 180, 182, 183, 186, 309}

SOLE = 247
SKULL = "M-36,46C-36,18 -22,8 0,8C22,8 36,18 36,46Q38,60 34,69C28,82 12,85 0,85C-12,85 -28,82 -34,69Q-38,60 -36,46Z"
TORSO = "M-9,87Q0,92 9,87L21,92Q25,120 28,156Q0,165 -28,156Q-25,120 -21,92Z"
EAR = oval(36, 61, 5.5, 7)


class Arm(NamedTuple):
    shoulder: tuple
    elbow: tuple
    wrist: tuple
    hand: tuple

    def path(self):
        return "M{},{}L{},{}L{},{}".format(*self.shoulder, *self.elbow, *self.wrist)


# One fist is raised and the other rests on the hip.
ARMS = (Arm((-21, 100), (-41, 121), (-49, 108), (-52, 100)), Arm((21, 100), (43, 122), (35, 137), (29, 144)))

SILHOUETTE = flat(SKULL, "#000") + line(SKULL, "#000") + both(flat(EAR, "#000")) + flat(slab(-9, 80, 18, 14), "#000")


def sex_of(tid):
    return GIRL if tid in _GIRLS_PIECES else BOY


def head():
    return both(solid(EAR, SKIN, line("M38,58q2,3 0,6", dark(SKIN, .6), 1.3), depth=1)) + solid(SKULL, SKIN, depth=2.5)


def neck():
    return inked(slab(-8, 78, 16, 24), dark(SKIN))


def bare_figure():
    shadow = flat(oval(0, SOLE - 2, 48, 8), INK, .13)
    return shadow + both(tube("M12,155L14,232", SKIN, 12)) + solid(TORSO, SKIN) + neck() + head()
