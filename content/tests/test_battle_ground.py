"""The pixel rules that the battle reads from the baked terrain, crater and storm pictures."""

import importlib
import os
import sys
import tempfile
import unittest
from pathlib import Path

import numpy as np
from PIL import Image

from baker import catalogue
from baker.oven import Oven
from tables import loader

MODULES = ("areas.battle.maps", "areas.battle.craters")
TUTORIAL_MAP, TUTORIAL_SPOTS = 99, ((432, 486), (887, 446))
CLIMBABLE = 33  # Degrees; a combatant's probe stops it on anything steeper.
STORM_STEP, STORM_TIME, WIDEST_MAP = 0.22, 3.0, 2000
HALF, BOSS_HALF = 30, 85  # A combatant's position is the middle of its box, 60 or 170 high.


def setUpModule():
    global RESOURCES, _folder
    _folder = tempfile.TemporaryDirectory()
    catalogue.begin()
    # Importing declares the files; a module that another test imported already must declare them again.
    for name in MODULES:
        if name in sys.modules:
            importlib.reload(sys.modules[name])
        else:
            importlib.import_module(name)
    cache = os.environ.get("QUORVANT_BAKE_CACHE")
    oven = Oven(Path(_folder.name), Path(cache) if cache else None, jobs=3)
    oven.bake(catalogue.current().close(), "battle ground")
    RESOURCES = oven.resources


def tearDownModule():
    _folder.cleanup()


def pixels(name):
    with Image.open(RESOURCES / name) as image:
        return np.asarray(image.convert("RGBA")).astype(np.int32)


def spots(cell):
    return [tuple(int(value) for value in spot.split("_")) for spot in cell.split(",") if spot]


def used_maps():
    """Every map, with the points where combatants are put on it and half the height of their boxes."""
    wanted = {row["map_id"]: set() for row in loader.read("item_map") if row["map_id"]}
    for stage in loader.read("fuben"):
        half = BOSS_HALF if stage["is_boss"] else HALF
        wanted.setdefault(stage["map_id"], set()).update((x, y, half) for x, y in spots(stage["xy"]))
    wanted[TUTORIAL_MAP] = {(x, y, HALF) for x, y in TUTORIAL_SPOTS}
    return wanted


class TerrainTest(unittest.TestCase):
    def test_every_map_keeps_the_rules_that_shells_and_feet_read(self):
        for number, points in sorted(used_maps().items()):
            with self.subTest(map=number):
                terrain = pixels(f"bg{number}jj.png")
                height, width = terrain.shape[:2]
                self.assertTrue(1136 <= width <= 2000 and height < 1000, (width, height))
                alpha, red = terrain[..., 3], terrain[..., 0]
                ground = alpha == 255
                air = (terrain == 0).all(axis=2)
                self.assertTrue((ground | air).all(), "half-transparent or coloured air pixels")
                self.assertFalse((ground & (red == 0)).any(), "ground with red 0")
                self.assertTrue(air[0].all(), "ground in the top row")

                # No floor in the bottom 50 rows: the last step of a fall is never searched.
                floors = ground[1:] & ~ground[:-1]
                self.assertFalse(floors[-50:].any(), "a floor less than 50 px above the bottom")

                for x, y, half in points:
                    # The whole box is in the air, so the combatant drops onto the ground instead of sinking into it.
                    column = ground[:, x]
                    head, foot = height - y - half, height - y + half
                    in_air = 0 <= head and foot < height and not column[head:foot + 1].any()
                    self.assertTrue(in_air, f"({x}, {y}) is not in the air")
                    below = np.flatnonzero(column[foot:])
                    self.assertTrue(below.size, f"nothing to stand on under ({x}, {y})")
                    self.assertLess(below[0], 300, f"a long fall under ({x}, {y})")

    def test_most_of_every_surface_can_be_climbed(self):
        span = 16
        for number in sorted(used_maps()):
            with self.subTest(map=number):
                ground = pixels(f"bg{number}jj.png")[..., 3] == 255
                has = ground.any(axis=0)
                tops = np.where(has, ground.shape[0] - np.argmax(ground, axis=0), -1)
                left, right = tops[:-span], tops[span:]
                both = (left >= 0) & (right >= 0)
                angles = np.degrees(np.arctan(np.abs(right - left)[both] / span))
                self.assertLess(np.mean(angles > CLIMBABLE), 0.06, f"steepest {angles.max():.0f} degrees")


class CraterTest(unittest.TestCase):
    def check_brush(self, name):
        brush = pixels(name)
        height, width = brush.shape[:2]
        self.assertEqual((width % 2, height % 2), (0, 0), f"{name} is {width}x{height}")
        clear = brush[..., 3] == 0
        keep = brush[..., 0] == 255
        # A cut must be empty in all four bytes, or the next searches for air do not see it.
        self.assertTrue((brush[clear & ~keep] == 0).all(), f"{name} cuts coloured holes")
        border = np.concatenate([keep[0], keep[-1], keep[:, 0], keep[:, -1]])
        return brush, keep, clear & ~keep, border

    def test_every_crater_a_shell_names_cuts_a_round_hole_and_leaves_its_square_alone(self):
        used = {row["keng"] for row in loader.read("item_pao")} - {0}
        self.assertFalse((RESOURCES / "keng0.png").exists())
        for number in sorted(used):
            with self.subTest(crater=number):
                brush, keep, hole, border = self.check_brush(f"keng{number}.png")
                self.assertTrue(border.all(), "transparent corners would cut a square")
                height, width = hole.shape
                self.assertTrue(hole[height // 2, width // 2], "no hole in the middle")
                self.assertGreater(hole.mean(), 0.3)
                scorch = ~keep & ~hole
                self.assertTrue(scorch.any(), "no burnt edge")
                # Every hole pixel is ringed by scorch or more hole, never by untouched ground.
                rows, columns = np.nonzero(hole)
                for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    self.assertFalse(keep[rows + dr, columns + dc].any(), "a hole without a burnt edge")

    def test_the_storm_brush_eats_whole_rows_in_time(self):
        brush, keep, hole, border = self.check_brush("storm_destroy.png")
        height, width = hole.shape
        self.assertGreaterEqual(width, 170)
        self.assertLess((WIDEST_MAP // width + 1) * STORM_STEP, STORM_TIME, "erosion outlasts the storm")
        self.assertTrue(hole[-1].all(), "the bottom row must be cut whole, or later storms never rise")
        self.assertTrue(keep[0].all(), "the top row must leave the ground alone")
        # Stamps lie side by side, so the brush's two sides must meet without a step.
        self.assertTrue((hole[:, 0] == hole[:, -1]).mean() > 0.95)


if __name__ == "__main__":
    unittest.main()
