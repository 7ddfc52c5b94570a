"""What the fault tests share: a journey whose games talk to the server through a `Front`, and the seed of a run."""

import os
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "journeys"))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "monkey"))

from front import Front  # noqa: E402
from journey import Journey  # noqa: E402


def seed_of(test):
    """QUORVANT_FAULTS_SEED replays a run; by default each run has a new seed, which is printed."""
    seed = int(os.environ.get("QUORVANT_FAULTS_SEED") or time.time_ns() % 1_000_000_007)
    print(f"{test.id()}: seed {seed} (QUORVANT_FAULTS_SEED={seed} replays it)", file=sys.stderr, flush=True)
    return seed


class FrontJourney(Journey):
    """A journey whose games reach the server only through `self.front`."""

    def setUp(self):
        self.seed = seed_of(self)
        # The server's dice follow the same seed.
        self.server_options = ("--seed", str(self.seed))
        Journey.setUp(self)
        self.front = Front(self.server, self.seed)

    def tearDown(self):
        try:
            super().tearDown()
        finally:
            self.front.stop()

    def player(self, *options, name=None):
        # A game is started against whatever `self.server` is.
        server, self.server = self.server, self.front
        try:
            return super().player(*options, name=name)
        finally:
            self.server = server

    def log_in_again(self, name, size="1136x640"):
        """A new start over the home of game `name`, by its saved login: the lobby's state, uid and record."""
        x, y = (int(side) // 2 for side in size.split("x"))
        again = self.player("--size", size, name=name)
        again.visit("LoginScene")
        again.until_picture("area_s_bg.png")
        again.send("wait 1")
        again.tap(x, y - 110)
        state = again.visit("Hall")
        again.close()
        return state
