"""The chat faces (a yellow smiley) and the battle emotes (a little bomb in a speech bubble)."""

from .pen import *

MOUTH = "#a02a48"
TEAR = "#6fd0ff"


def _open_eye(x, r=3):
    return flat(oval(x, -3, r, r * 1.45), INK) + dots("#fff", r * .42, (x - .8, -5))


def _wide_eye(x, look=0):
    return inked(oval(x, -4, 5.5, 6.5), "#fff", 1.4) + dots(INK, 2.2, (x + look, -4))


def _mouth(path, *decor):
    return flat(path, MOUTH) + inside(path, *decor) + line(path, width=1.6)


OPEN = _open_eye(-8) + _open_eye(8)
GLAD = both(line("M4,-2Q8,-9 12,-2"))
SHUT = both(line("M4,-3Q8,2 13,-3"))
SQUEEZED = both(line("M13,-8L5,-3L13,0"))
WINK = _open_eye(-8) + line("M12,-7L5,-3L12,-1")
FROWNING = OPEN + both(line("M3,-6L14,-12", width=2.8))
WORRIED = OPEN + both(line("M4,-13L13,-9", width=1.8))
CROSSED = both(line("M5,-7l7,7m0,-7l-7,7"))
SPIRALS = both(line("M8,-3a1.5,1.5 0 0 1 3,0a3,3 0 0 1 -6,0a4.5,4.5 0 0 1 8,-3", width=1.6))
SHADES = both(inked("M1,-8H17Q17,3 9,3Q2,3 1,-8Z", BLACK, 1.6)) + shine("M-12,-2l3,-4M6,-2l3,-4", 1.4)
CHEEKS = both(flat(oval(14, 5, 4, 2.6), "#ff5f6e", .55))

SMILE = line("M-7,7Q0,14 7,7")
LAUGH = _mouth("M-10,4H10Q9,16 0,16Q-9,16 -10,4Z", flat(oval(0, 16, 6, 5), BLUSH), flat("M-10,4H10v3H-10Z", "#fff"))
GRIN = inked("M-12,4H12Q10,15 0,15Q-10,15 -12,4Z", "#fff", 1.6) + line("M-5,4v9M0,4v11M5,4v9", width=1)
POUT = line("M-6,12Q0,6 6,12")
WAIL = _mouth("M-7,15Q-7,4 0,4Q7,4 7,15Z", flat(oval(0, 16, 5, 4), BLUSH))
GASP = _mouth(oval(0, 11, 4, 5))
WOBBLE = line("M-8,11q2,-4 4,0t4,0t4,0t4,0", width=1.8)
TONGUE = inked("M-3,9v4a4.5,4.5 0 0 0 9,0v-5Z", "#ff6f8c", 1.5) + line("M-8,6Q0,12 9,6")

SWEAT = inked(drop(17, -9, 4), TEAR, 1.4)
STREAMS = both(line("M11,0V17", TEAR, 5))
FURY = at(15, -16, *(at(0, 0, tube("M2,-6Q2,-2 6,-2", RED, 1.8, 1), turn=turn) for turn in range(0, 360, 90)))

EXPRESSIONS = {
    "smile": OPEN + CHEEKS + SMILE,
    "laugh": GLAD + CHEEKS + LAUGH,
    "grin": OPEN + GRIN,
    "wink": WINK + CHEEKS + SMILE + inked(star(18, -15, 5.5), WHITE, 1.2),
    "tease": SQUEEZED + TONGUE,
    "love": both(inked(heart(9, -4, 6), RED, 1.2)) + LAUGH,
    "kiss": WINK + CHEEKS + line("M0,6q6,2 1,4q5,2 -1,4", width=1.8) + inked(heart(17, 11, 5.5), RED, 1.3),
    "cool": SHADES + line("M-4,11Q4,13 9,7") + sparkle(18, -14, 6),
    "shy": SHUT + both(flat(oval(12, 5, 6.5, 4), "#ff5f6e", .7)) + line("M-3,9q3,3 6,0"),
    "starstruck": both(inked(star(9, -4, 7.5), WHITE, 1.3)) + LAUGH,
    "shock": _wide_eye(-8) + _wide_eye(8) + GASP,
    "puzzled": _wide_eye(-8, 2) + _open_eye(7) + line("M-5,11l9,-2") + tube("M13,-17q1,-5 6,-4q5,3 -1,8v2m0,6v.1", BLUE, 2.4, 1.2),
    "nervous": WORRIED + WOBBLE + SWEAT,
    "sad": WORRIED + POUT + inked(drop(-12, 8, 2.8), TEAR, 1.1),
    "sob": STREAMS + both(line("M5,-3Q10,-6 15,-1")) + WAIL,
    "angry": solid(oval(0, 0, 21), "#ff7658") + FROWNING + inked(slab(-8, 7, 16, 7), "#fff", 1.6) + FURY,
    "dizzy": SPIRALS + WOBBLE + inked(star(-16, -16, 5.5), WHITE, 1.2) + inked(star(16, -17, 4.5), WHITE, 1.2),
    "sleepy": SHUT + _mouth(oval(0, 10, 3)) + tube("M11,-21h9l-9,9h9", BLUE, 2, 1.2),
    "wicked": both(solid("M9,-18Q16,-19 18,-24Q23,-15 17,-11Z", VIOLET, depth=1)) + FROWNING + GRIN,
    "beaten": CROSSED + TONGUE + at(9, -15, inked(slab(-8, -3, 16, 6, 2), CREAM, 1.2), turn=25),
}
BATTLE_MOODS = ("laugh", "cool", "tease", "love", "wicked", "starstruck", "shock", "nervous", "sob", "angry", "dizzy", "sleepy")


def chat_face(expression):
    return solid(oval(0, 0, 21), "#ffd63e", shine("M-15,-10Q-11,-16 -4,-17", 2.4)) + expression


def battle_emote(expression):
    bubble = solid("M-16,-30H16Q30,-30 30,-16V9Q30,23 16,23H7L0,30L-7,23H-16Q-30,23 -30,9V-16Q-30,-30 -16,-30Z", WHITE, depth=2)
    fuse = at(0, 0, line("M0,-24q0,-5 4,-6", BROWN), solid(slab(-5, -25, 10, 7, 2), IRON, depth=1),
              inked(star(5, -30, 4.5, 6), GOLD, 1), turn=-42)
    bomb = solid(oval(0, 0, 21), "#93d4ff", shine("M-15,-10Q-11,-16 -4,-17", 2.4))
    return bubble + at(1, -2, fuse, bomb, expression, scale=.98)


for number, expression in enumerate(EXPRESSIONS.values(), start=1):
    draw(f"chat_face_{number}.png", Box.around(0, 0, 52, 52), chat_face(expression))
for number, mood in enumerate(BATTLE_MOODS, start=1):
    draw(f"expression_f{number}.png", Box.around(0, 0, 64, 64), battle_emote(EXPRESSIONS[mood]))
