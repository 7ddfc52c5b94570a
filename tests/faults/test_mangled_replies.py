"""Every server reply and socket message that the game handles, with one member dropped, retyped or out of range, while
random touches work the lobby and its windows: no crash, no hang, no window that cannot be left, and afterwards the
saved login still brings the same player back.

The changes come from a table of the server's real replies, recorded as the game meets each HTTP path and message code,
and are applied in turn, seeded per path; half the replies pass unchanged, so that the game gets somewhere.
QUORVANT_FAULTS_COUNT sets the number of actions (1,500 by default), QUORVANT_FAULTS_SEED
replays a run."""

import os
import random
import sys
import unittest


from faults import FrontJourney

import test_monkey  # noqa: E402  (found through faults)

CENTRE_X, CENTRE_Y = 568, 320


class MangledReplies(FrontJourney, test_monkey.Monkey):
    # Only this file's own test runs here.
    test_random_touches_never_crash_and_every_window_can_be_left = None

    def setUp(self):
        self.count = int(os.environ.get("QUORVANT_FAULTS_COUNT") or 1500)
        self.recent = []
        FrontJourney.setUp(self)
        self.random = random.Random(self.seed)

    def fail_here(self, player, why):
        recent = self.front.table.applied[-6:]
        super().fail_here(player, f"{why}; the last changed replies {recent}")

    def test_mangled_replies_leave_a_usable_game_and_the_saved_login(self):
        player = self.player(name="mangled")
        player.register("Mangled")
        uid = player.state()["uid"]
        player.tap("text", "Skip guide ›")
        player.send("wait 1")

        self.front.mangling = True
        opened = self.wander(player, self.count)
        self.front.mangling = False
        self.return_to_lobby(player)
        table = self.front.table.summary()
        applied = sum(done for done, _ in table.values())
        print(f"mangled replies: {applied} changed replies over {len(table)} paths and codes; "
              f"reached {len(opened)} windows and screens", file=sys.stderr)
        for key, (done, cases) in sorted(table.items(), key=lambda entry: str(entry[0])):
            print(f"  {key}: {done} of {cases} cases", file=sys.stderr)
        self.assertGreater(applied, 0, "no reply was changed")
        player.close()

        # Nothing lost: the next start logs the same player in with the saved login.
        again = self.player(name="mangled")
        again.visit("LoginScene")
        again.until_picture("area_s_bg.png")
        again.send("wait 1")
        again.tap(CENTRE_X, CENTRE_Y - 110)
        self.assertEqual(again.visit("Hall")["uid"], uid, f"seed {self.seed}: the saved login is lost")


if __name__ == "__main__":
    unittest.main()
