"""Declares key-frame animations (.scml). The format moves and turns pictures; it cannot scale or fade them."""

import bisect
import math
from dataclasses import dataclass
from xml.etree import ElementTree

from .catalogue import current

BLANK = "nothing.png"
_SAMPLE_MS = 66
_MIN_GAP_MS = 17  # The player passes at most one key per frame.


@dataclass
class Part:
    """One picture of a clip, drawn over the parts before it. Time t runs from 0 to 1 over the clip.

    `x`, `y` (up) and `angle` (counter-clockwise) are each a number, {t: value} or a function of t.
    `picture` is a name, a list of names shown in turn, or {t: name from then on}; None shows nothing.
    """

    picture: object
    x: object = 0
    y: object = 0
    angle: object = 0
    pivot: tuple = (0.5, 0.5)

    def picture_changes(self):
        if isinstance(self.picture, dict):
            return self.picture
        names = self.picture if isinstance(self.picture, (list, tuple)) else [self.picture]
        return {index / len(names): name for index, name in enumerate(names)}


@dataclass
class Clip:
    """One animation of a file; `length` is in seconds."""

    name: str
    length: float
    parts: list
    loop: bool = True


def wave(amplitude, centre=0, cycles=1, phase=0):
    """A track that swings smoothly about `centre`; `phase` is in cycles."""
    return lambda t: centre + amplitude * math.sin(math.tau * (t * cycles + phase))


def flip_book(pictures, fps=12, loop=True, name="play", **placement):
    """A clip that shows the pictures in turn; `placement` is as for Part."""
    return Clip(name, len(pictures) / fps, [Part(list(pictures), **placement)], loop)


def _value(track, t):
    if callable(track):
        return track(t)
    if not isinstance(track, dict):
        return track
    times = sorted(track)
    index = bisect.bisect_right(times, t)
    if index in (0, len(times)):
        return track[times[max(index - 1, 0)]]
    before, after = times[index - 1], times[index]
    return track[before] + (track[after] - track[before]) * (t - before) / (after - before)


def _key_times(clip, length):
    """The milliseconds at which the clip needs a key."""
    marks, curved = {0, length}, False
    for part in clip.parts:
        for track in (part.picture_changes(), part.x, part.y, part.angle):
            curved |= callable(track)
            if isinstance(track, dict):
                marks.update(round(t * length) for t in track)
        # A turn of half a circle or more between two keys would go the wrong way round.
        curved |= isinstance(part.angle, dict)
    marks = sorted(marks)
    times = [0]
    for start, end in zip(marks, marks[1:]):
        steps = math.ceil((end - start) / _SAMPLE_MS) if curved else 1
        for step in range(1, steps + 1):
            time = start + (end - start) * step // steps
            if times[-1] + _MIN_GAP_MS <= time <= length - _MIN_GAP_MS:
                times.append(time)
    # After its last key a clip blends towards its first, so one that does not loop needs a key at its very end.
    return times if clip.loop else times + [length]


def _element(parent, tag, **attributes):
    written = {key: f"{round(value, 3):g}" if isinstance(value, float) else str(value)
               for key, value in attributes.items()}
    return ElementTree.SubElement(parent, tag, written)


def _add_timeline(parent, slot, part, times, length, files):
    timeline = _element(parent, "timeline", id=slot)
    changes = sorted((round(t * length), name or BLANK) for t, name in part.picture_changes().items())
    angles = [round(_value(part.angle, time / length), 2) % 360 for time in times]
    for index, time in enumerate(times):
        shown = [BLANK, *(name for start, name in changes if start <= time)][-1]
        turn = (angles[(index + 1) % len(times)] - angles[index]) % 360
        key = _element(timeline, "key", id=index, time=time, spin=-1 if turn > 180 else 1)
        # A file entry is one sprite, so each part gets entries of its own even for a shared picture.
        _element(key, "object", folder=0, file=files.setdefault((slot, shown), len(files)),
                 x=_value(part.x, time / length), y=_value(part.y, time / length), angle=angles[index],
                 pivot_x=part.pivot[0], pivot_y=part.pivot[1])


def animation(name, *clips, read_cache=False):
    """Declares an animation file; the game picks clips by their position, counted from 0.

    With `read_cache` a picture of the same name in the writable folder is shown in place of the packaged one.
    """
    root = ElementTree.Element("spriter_data")
    folder = _element(root, "folder", id=0, readCache=str(read_cache).lower())
    entity = _element(root, "entity", id=0, name=name.removesuffix(".scml"))
    files = {}
    for number, clip in enumerate(clips):
        length = round(clip.length * 1000)
        times = _key_times(clip, length)
        element = _element(entity, "animation", id=number, name=clip.name, length=length,
                           looping="true" if clip.loop else "false")
        mainline = _element(element, "mainline")
        for index, time in enumerate(times):
            key = _element(mainline, "key", id=index, time=time)
            for slot in range(len(clip.parts)):
                _element(key, "object_ref", id=slot, timeline=slot, key=index, z_index=slot)
        for slot, part in enumerate(clip.parts):
            _add_timeline(element, slot, part, times, length, files)
    for (_, picture), number in files.items():
        _element(folder, "file", id=number, name=picture)
    current().add_bytes(name, ElementTree.tostring(root, "utf-8"), needs=[picture for _, picture in files])
    return name
