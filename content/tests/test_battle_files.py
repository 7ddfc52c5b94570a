"""Every row of the game tables that the battle draws finds its files."""

import importlib
import sys
import unittest

from baker import catalogue
from tables import loader

# In the order they import one another.
MODULES = ("areas.battle.ground", "areas.battle.relics", "areas.battle.maps", "areas.battle.craters", "areas.battle.shells",
           "areas.battle.riders", "areas.battle.rigs", "areas.battle.creatures", "areas.battle.pets")
WEAPON, PET = 1, 19  # Item types.
UNKNOWN_STAGE_MOBS = 12
BOSS_KINDS = (1, 2)
FIRST_BOSS_ATTACK = 1000  # Pids from here on fire no shells.


def setUpModule():
    global DECLARED
    catalogue.begin()
    for name in MODULES:
        if name in sys.modules:
            importlib.reload(sys.modules[name])
        else:
            importlib.import_module(name)
    DECLARED = set(catalogue.current().recipes)


class BattleFilesTest(unittest.TestCase):
    def assert_declared(self, *names):
        missing = [name for name in names if name not in DECLARED]
        self.assertFalse(missing, f"nothing draws {missing}")

    def test_every_shell_has_its_pictures_trail_and_blasts(self):
        for row in loader.read("item_pao"):
            pid = row["pid"]
            if pid < FIRST_BOSS_ATTACK:
                with self.subTest(pid=pid):
                    self.assert_declared(f"p{pid}.png", f"b_bullte_{pid}_1.png", f"b_bullte_{pid}_2.png", f"g{pid}.plist",
                                         *(f"{pid}bz{blast}.plist" for blast in (1, 2, 3)))

    def test_every_combatant_has_a_body_and_every_map_a_ground(self):
        items = loader.read("item")
        weapons = [row["tid"] for row in items if row["t_type"] == WEAPON]
        pets = [row["tid"] for row in items if row["t_type"] == PET]
        stage_maps = {stage["map_id"] for stage in loader.read("fuben")}
        maps = {row["map_id"] for row in loader.read("item_map") if row["map_id"]}
        self.assertTrue(weapons and pets and stage_maps)
        self.assert_declared(*(f"b_weapon_{tid}.scml" for tid in weapons), *(f"b_pet_{tid}.scml" for tid in pets),
                             *(f"b_mobs_{number}.scml" for number in stage_maps | {UNKNOWN_STAGE_MOBS}),
                             *(f"b_boss_{kind}.scml" for kind in BOSS_KINDS), *(f"bg{number}jj.png" for number in maps))


if __name__ == "__main__":
    unittest.main()
