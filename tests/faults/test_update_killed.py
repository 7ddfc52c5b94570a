"""The game killed at random moments of an update, while it downloads and while it installs two packs, the second of
which brings a database file of its own: the next start still works, installs what is left, and the saved login
brings the same player back. One kill comes just after the pack's database file took the game's place; the other
moments are seeded: QUORVANT_FAULTS_SEED replays a run, QUORVANT_FAULTS_KILLS sets
how many starts are killed (6 by default)."""

import os
import random
import shutil
import subprocess
import sys
import time
import unittest

from faults import seed_of
from journey import BIN, Journey, JourneyError

CHANNEL = 0  # shows the data version on the login scene
FILES_PER_PACK = 24
FILE_BYTES = 256 * 1024
LAST_VERSION = "v1.0.5"
START = (568, 210)
MOST_SECONDS = 60
POLL_SECONDS = 0.0005


class UpdateKilled(Journey):
    def setUp(self):
        self.seed = seed_of(self)
        self.random = random.Random(self.seed)
        super().setUp()

    def make_pack(self, name, code, extra=()):
        source = self.folder / f"source-{code}"
        (source / "kept").mkdir(parents=True)
        for index in range(FILES_PER_PACK):
            (source / "kept" / f"{code}-{index}.bin").write_bytes(self.random.randbytes(FILE_BYTES))
        for origin, entry in extra:
            shutil.copy(origin, source / entry)
        subprocess.run([BIN / "quorvant-pack", "--name", name, "--code", str(code), "--out",
                        self.folder / "server" / "packs", source], check=True, capture_output=True)
        return source

    def kill_when(self, moment, what):
        """Starts the game over the saved home and kills it once `moment()` holds, in the middle of its update."""
        victim = self.player("--channel", CHANNEL, name="device")
        # The driver plays on while the command runs.
        victim.process.stdin.write("until scene LoginScene\n")
        victim.process.stdin.flush()
        deadline = time.monotonic() + MOST_SECONDS
        while not moment():
            if victim.process.poll() is not None or time.monotonic() > deadline:
                raise JourneyError(f"seed {self.seed}: the game was not killed at {what}:\n{victim.log_tail()}")
            time.sleep(POLL_SECONDS)
        victim.kill()

    def test_a_killed_update_leaves_a_game_that_starts_and_keeps_the_saved_login(self):
        first = self.player("--channel", CHANNEL, name="device")
        uid = first.register("Keeper")["uid"]
        first.close()

        sources = [self.make_pack("1.0.4", 104),
                   self.make_pack("1.0.5", 105, [(BIN.parent / "Resources" / "vrel-en.db", "vrel.db")])]

        # How long a whole update takes here, on a copy of the home, sets the span of the random moments.
        shutil.copytree(self.folder / "device", self.folder / "measure")
        began = time.monotonic()
        measure = self.player("--channel", CHANNEL, name="measure")
        measure.send("until scene LoginScene")
        span = time.monotonic() - began
        measure.close()

        # First the moment the pack's database file has taken the place of the game's; then random ones.
        database = self.folder / "device" / "Resources" / "vrel.db"
        before = database.stat().st_ino
        self.kill_when(lambda: database.stat().st_ino != before, "the database file is replaced")
        kills = int(os.environ.get("QUORVANT_FAULTS_KILLS") or 6)
        moments = sorted(round(self.random.uniform(0, span * 1.2), 3) for _ in range(kills))
        print(f"update killed after {moments} s (a whole update takes {span:.2f} s)", file=sys.stderr)
        for moment in moments:
            began = time.monotonic()
            self.kill_when(lambda: time.monotonic() - began >= moment, f"{moment} s")

        survivor = self.player("--channel", CHANNEL, name="device")
        survivor.visit("LoginScene")
        survivor.until_text(LAST_VERSION)
        for source in sources:
            for path in (source / "kept").iterdir():
                installed = survivor.home.rglob(f"Resources/kept/{path.name}")
                self.assertEqual([found.read_bytes() == path.read_bytes() for found in installed], [True],
                                 f"seed {self.seed}: {path.name} is not installed whole")
        survivor.until_picture("area_s_bg.png")
        survivor.send("wait 1")
        survivor.tap(*START)
        for _ in range(MOST_SECONDS * 2):
            state = survivor.state()
            self.assertNotIn("NewPlayer", state["windows"], f"seed {self.seed}: the saved login is lost")
            if state["scene"] == "Hall":
                break
            survivor.send("wait 0.5")
        self.assertEqual(survivor.state()["uid"], uid, f"seed {self.seed}: not the saved player in the lobby")


if __name__ == "__main__":
    unittest.main()
