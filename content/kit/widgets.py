"""Panels, buttons and the other furniture of the screens."""

from baker import picture
from baker.svg import join

from .icons import cross, emoji, sparkle
from .lettering import by_language, text, text_width, title
from .paint import INK, LINE, WHITE, darken, gradient, lighten, mix, radial, shades, stripes
from .shapes import circle, dimmed, ellipse, greyed, group, path, polygon, rect, stroke

STATES = ("normal", "pressed", "disabled")


def _within(box, margin):
    x, y, width, height = box
    return x + margin, y + margin, width - 2 * margin, height - 2 * margin


def _raised(x, y, width, height, radius):
    """An inked slab on its shadow, and the box left inside the ink. Stacked shadows cost far less than a blur."""
    drop = min(4, height / 16)
    line = LINE if min(width, height) >= 36 else 2
    body = (x + 1, y, width - 2, height - drop)
    art = [rect(x + 1 - step / 2, y + drop, width - 2 + step, height - drop * (5 - step) / 3, INK, radius + step,
                opacity=0.16) for step in range(3)]
    return join(art, rect(*body, INK, radius)), _within(body, line), radius - line


def _rim(box, radius, strength=0.6):
    """The light that catches a surface's upper edge."""
    return rect(*_within(box, 1), None, radius - 1, 2, gradient(WHITE, (0.5, "#ffffff30"), "#ffffff18"),
                opacity=strength)


def _gloss(box, radius):
    x, y, width, height = box
    side = max(3, min(radius, height / 2) * 0.38)
    return rect(x + side, y + 2.5, width - 2 * side, min(height * 0.44, 40), gradient("#ffffff90", "#ffffff20"),
                radius * 0.8)


def rivet(x, y, radius=5, color="gold"):
    return join(circle(x, y, radius, shades(color), 1.5), circle(x - radius * 0.3, y - radius * 0.35, radius * 0.3, WHITE))


def panel(x, y, width, height, color="navy", radius=20, trim=None):
    """A raised surface, optionally within a metal `trim`. Light text reads on navy, dark text on cream."""
    base, box, radius = _raised(x, y, width, height, radius)
    art = [base]
    if trim:
        band = min(7, height / 14)
        top, bottom = shades(trim)
        art += [rect(*box, gradient(lighten(top), (0.12, top), (0.7, mix(top, bottom, 0.7)), bottom), radius),
                _rim(box, radius), rect(*_within(box, band), INK, radius - band)]
        box, radius = _within(box, band + 2), max(radius - band - 2, 3)
    return join(art, rect(*box, shades(color), radius), rect(*box, stripes("#ffffff07"), radius),
                rect(*box, radial("#ffffff24", "#ffffff00", centre=(0.5, 0), radius=0.75), radius),
                _rim(box, radius, 0.35))


def plate(x, y, width, height, words=None, color="gold"):
    """A riveted name plate, as on top of a window."""
    base, box, radius = _raised(x, y, width, height, height * 0.36)
    middle = box[1] + box[3] / 2 - 1
    return join(base, _keycap(box, radius, color, 0),
                [rivet(side, middle, height * 0.07, "silver") for side in (x + height * 0.3, x + width - height * 0.3)],
                words and title(words, x + width / 2, middle, height * 0.5, "white", width - height))


def window(x, y, width, height, words=None, color="navy", trim="gold", plate_width=None):
    """A framed window. With `words` ("" for an empty plate) the frame starts 26 px down, under a 64 px title plate."""
    top = y + (0 if words is None else 26)
    corners = [_corner(x + 4 if left else x + width - 4, top + 3 if upper else y + height - 7, left, upper, trim)
               for left in (True, False) for upper in (True, False)]
    art = [panel(x, top, width, y + height - top, color, 26, trim), trim and corners]
    if words is not None:
        def heading(one):
            span = plate_width or min(width - 170, max(240, text_width(one, 32) + 100))
            left = x + (width - span) / 2
            return [_tails(left - 40, y + 12, span + 80, 42, 60, "red"), plate(left, y, span, 64, one, trim or "gold")]

        art.append(by_language(words, heading))
    return join(art)


def _corner(x, y, left, upper, color):
    face = gradient(*shades(color), span=(0, 44) if upper else (44, 0))
    return group(path("M-1.5 46V23A24.5 24.5 0 0 1 23-1.5H46Q46 13 32 14Q27 27 14 32Q13 46-1.5 46Z", face, 2.5),
                 stroke("M3 30V23A20 20 0 0 1 23 3H30", WHITE, 2, opacity=0.6), rivet(16, 16, 4.5, "blue"),
                 x=x, y=y, scale=(1 if left else -1, 1 if upper else -1))


def inset(x, y, width, height, color="night", radius=12, opacity=None):
    """A well sunk into a surface, for lists and text fields: "night" on navy, "sand" on cream, or "cream"."""
    top, bottom = shades(color)
    box = (x + 1, y + 1, width - 2, height - 3.5)
    shade = gradient(INK + "58", (min(0.4, 9 / height), INK + "00"))
    return group(rect(x, y + 2, width, height - 2, "#ffffff38", radius + 1), rect(*box, (mix(top, bottom), top), radius),
                 rect(*box, shade, radius, 2, darken(bottom, 0.55)), opacity=opacity)


def card(x, y, width, height, color="cream", radius=14, selected=False):
    """A light tile for one entry of a list."""
    base, box, radius = _raised(x, y, width, height, radius)
    top, bottom = shades(color)
    face = (*box[:3], box[3] - min(4, height / 16))
    return join(base, rect(*box, darken(bottom, 0.18), radius), rect(*face, (top, bottom), radius),
                _rim(face, radius, 0.8), selected and rect(*_within(box, 2), None, radius - 2, 4.5, "orange"))


def frame(x, y, width, height, color="gold", radius=12, thickness=5):
    """A border with a clear middle, for portraits and selection marks."""
    box = _within((x, y, width, height), thickness / 2 + 2)
    return join(rect(*box, None, radius, thickness + 4), rect(*box, None, radius, thickness, shades(color)),
                rect(*_within(box, -thickness / 4), None, radius + thickness / 4, 1, WHITE, opacity=0.55))


def slot(x, y, width, height, color="navy", radius=12):
    """A socket for an item's icon, lit from within; its colour can tell the item's quality."""
    top, bottom = shades(color)
    box = _within((x, y, width, height), 2.5)
    well = _within(box, max(2, min(width, height) / 24))
    return join(rect(x, y, width, height, INK, radius), rect(*box, (lighten(top, 0.35), bottom), radius - 2.5),
                rect(*well, radial(top, darken(bottom, 0.2), centre=(0.5, 0.55), radius=0.72), radius - 5, 1.5,
                     darken(bottom, 0.5)),
                rect(*well, gradient(INK + "48", (0.16, INK + "00")), radius - 5))


def _keycap(box, radius, color, sink):
    """A glossy face over its darker side; `sink` is how far it is pushed in, 0 to 1."""
    x, y, width, height = box
    top, bottom = shades(color)
    depth = min(6, height * 0.1)
    face = (x, y + depth * sink * 0.7, width, height - depth)
    radius = min(radius, face[3] / 2, width / 2)
    if radius * 2 >= width - depth - 1:
        shine = ellipse(x + width / 2, face[1] + face[3] * 0.28, width * 0.33, face[3] * 0.23,
                        gradient("#ffffffb0", "#ffffff18"))
    else:
        spot = (x + radius * 0.5 + 6, face[1] + min(9, height * 0.17))
        shine = join(_gloss(face, radius), height > 30 and ellipse(*spot, 5, 2.4, WHITE, opacity=0.9,
                                                                 transform="rotate(-28 %.1f %.1f)" % spot))
    return join(rect(*box, darken(bottom, 0.36), radius),
                rect(*face, gradient(top, (0.85, bottom), mix(bottom, top, 0.25)), radius), _rim(face, radius), shine)


def button(x, y, width, height, color="gold", words=None, icon=None, state="normal", radius=None, size=None):
    """A button in one of STATES, with words, an icon or both. `icon` is an emoji, or art centred on (0, 0)."""
    base, box, radius = _raised(x, y, width, height, min(width, height, 70) * 0.3 if radius is None else radius)
    pressed = state == "pressed"
    if state != "normal":
        color = tuple(darken(shade, 0.16) for shade in shades(color)) if pressed else "grey"
    depth = min(6, box[3] * 0.1)
    middle = box[1] + (box[3] - depth) / 2 + (depth * 0.7 if pressed else 0)
    caption = _caption(x + width / 2, middle, box[2], box[3] - depth, words, icon, size)
    if caption and state == "disabled":
        caption = group(greyed(caption), opacity=0.8)
    return join(base, _keycap(box, radius, color, pressed), caption)


def _caption(x, y, width, height, words, icon, size):
    size = size or min(32, max(height * 0.5, min(18, height * 0.7)))
    icon_size = min(width, height) * (0.74 if words else 0.78)
    icon = join(icon)
    if icon and not icon.startswith("<"):
        icon = emoji(icon, 0, 0, icon_size)
    if not words:
        return icon and group(icon, x=x, y=y)

    def draw(one):
        lead = icon_size + 4 if icon else 0
        room = width - lead - min(20, width * 0.12)
        left = x - (min(room, text_width(one, size) + 6) + lead) / 2
        return [icon and group(icon, x=left + icon_size / 2, y=y), text(one, x + lead / 2, y - 1, size, width=room)]

    return by_language(words, draw)


def round_button(x, y, size, color="blue", icon=None, state="normal", words=None):
    return button(x - size / 2 + 1, y - size / 2, size - 2, size, color, words, icon, state, radius=size / 2)


def close_button(x, y, size, state="normal"):
    return round_button(x, y, size, "red", cross(0, 0, size * 0.5), state)


def tab(x, y, width, height, words=None, selected=False, color=None, size=None):
    """A tab that stands on the edge of a panel: gold and tall when selected, else blue and lower."""
    top, bottom = shades(color or ("gold" if selected else ("#7f9be8", "#3d54b0")))
    rise = 0 if selected else min(6, height * 0.1)
    left, right, upper, lower = x + 1.5, x + width - 1.5, y + rise + 1.5, y + height - 1.5
    radius = min(16, height * 0.33)
    outline = (f"M{left} {lower}V{upper + radius}Q{left} {upper} {left + radius} {upper}H{right - radius}"
               f"Q{right} {upper} {right} {upper + radius}V{lower}Z")
    return join(path(outline, (top, bottom)),
                group(_gloss((left + 1, upper + 1, right - left - 2, lower - upper), radius),
                      opacity=1 if selected else 0.5),
                not selected and path(outline, gradient((0.7, INK + "00"), (1, INK + "60"))), path(outline, None, LINE),
                words and text(words, x + width / 2, (upper + lower) / 2, size or min(28, height * 0.46),
                               WHITE if selected else "#dfe8ff", width=width - 16))


def bar_track(x, y, width, height, color="night"):
    """The groove of a progress bar; its `bar` goes 3 px inside."""
    top, bottom = shades(color)
    return join(rect(x, y, width, height, INK, height / 2),
                rect(x + 2, y + 2, width - 4, height - 4, (bottom, lighten(top, 0.1)), height / 2))


def bar(x, y, width, height, color="green"):
    """The filling of a progress bar."""
    box = (x, y, width, height)
    return join(rect(*box, shades(color), height / 2), rect(*box, stripes("#ffffff22", max(4, round(height / 2))), height / 2),
                rect(x + height * 0.3, y + height * 0.12, width - height * 0.6, height * 0.3, "#ffffff80", height))


def pill(x, y, width, height, color=INK, opacity=0.6):
    """A see-through backing for a name or an amount; `color` is "#rrggbb"."""
    return rect(x + 1, y + 1, width - 2, height - 2, color, min(height / 2, 22), 1.5, "#ffffff40", fill_opacity=opacity)


def badge(x, y, size, color="red", words=None, ring="gold"):
    """A round medal in a metal ring."""
    radius = size / 2
    line = min(LINE, size / 16)
    inner = radius * 0.74 if ring else radius - line
    top, bottom = shades(color)
    return join(ring and circle(x, y, radius - line / 2, shades(ring), line),
                circle(x, y, inner, radial(top, bottom, centre=(0.5, 0.25), radius=0.75), line * (0.6 if ring else 1)),
                ellipse(x, y - inner * 0.48, inner * 0.62, inner * 0.38, gradient("#ffffff90", "#ffffff08")),
                ring and size >= 48 and sparkle(x - radius * 0.6, y - radius * 0.62, size * 0.24),
                words and text(words, x, y - size * 0.02, inner * 1.15, width=inner * 1.9))


def _tails(x, y, width, height, length, color):
    top, bottom = shades(color)
    shape = [(2, 0), (length, 0), (length, height), (2, height), (height * 0.36, height / 2)]
    tail = polygon(shape, (darken(mix(top, bottom), 0.1), darken(bottom, 0.25)), LINE)
    return join(group(tail, x=x, y=y), group(tail, x=x + width, y=y, flip=True))


def ribbon(x, y, width, height, words=None, color="red"):
    """An arched banner with folded tails, for headings."""
    top, bottom = shades(color)
    band, arch, reach = height * 0.7, height * 0.1, min(height * 0.55, width * 0.14)
    left, right, upper, middle = x + reach, x + width - reach, y + arch + 2, x + width / 2

    def edge(level):
        return f"M{left} {level}Q{middle} {level - 2 * arch} {right} {level}"

    folds = [polygon([(end, upper + band), (end + inward * reach * 0.6, upper + band - arch),
                      (end + inward * reach * 0.6, y + height - 2)], darken(bottom, 0.55), LINE)
             for end, inward in ((left, 1), (right, -1))]
    face = f"{edge(upper)}V{upper + band}Q{middle} {upper + band - 2 * arch} {left} {upper + band}Z"
    return join(_tails(x, y + height - band * 0.92 - 2, width, band * 0.92, reach * 1.6, color), folds,
                path(face, (top, bottom)),
                [stroke(edge(upper + band * share), "#ffe9a8", 1.5, opacity=0.8) for share in (0.11, 0.89)],
                path(face, None, LINE),
                words and title(words, middle, upper + band / 2 - arch * 0.9, band * 0.58, "white", right - left - 24))


def bubble(x, y, width, height, tail=0.5, color="white", radius=16):
    """A speech bubble whose 14 px tail points down, `tail` of the way along."""
    left, right, upper, lower = x + 2, x + width - 2, y + 2, y + height - 16
    tip = x + width * tail
    radius = min(radius, (lower - upper) / 2)
    return path(f"M{left + radius} {upper}H{right - radius}Q{right} {upper} {right} {upper + radius}V{lower - radius}"
                f"Q{right} {lower} {right - radius} {lower}H{tip + 11}L{tip} {lower + 14}L{tip - 11} {lower}"
                f"H{left + radius}Q{left} {lower} {left} {lower - radius}V{upper + radius}"
                f"Q{left} {upper} {left + radius} {upper}Z", shades(color), LINE)


def divider(x, y, width, color=WHITE):
    """A rule that fades at both ends; `color` is "#rrggbb"."""
    return rect(x, y - 1, width, 2, gradient(color + "00", color + "90", color + "00", to=(1, 0)))


def _state_names(names, count):
    return [f"{names}_{number + 1}.png" for number in range(count)] if isinstance(names, str) else names


def button_pictures(names, width, height, color="gold", words=None, icon=None, states=2, **options):
    """Declares a button's pictures in the order of STATES: "ok" stands for ok_1.png, ok_2.png...; or list the names."""
    for name, state in zip(_state_names(names, states), STATES):
        picture(name, width, height, button(0, 0, width, height, color, words, icon, state, **options))


def state_pictures(names, width, height, *art, states=2):
    """Like `button_pictures`, for any art: pressed it is a little smaller and darker, disabled it is grey."""
    looks = [join(art), group(dimmed(art), x=width * 0.025, y=height * 0.035, scale=0.95), greyed(art)]
    for name, look in zip(_state_names(names, states), looks):
        picture(name, width, height, look)
