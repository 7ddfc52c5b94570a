"""Every server reply and socket message that the game handles, with one member dropped, retyped or out of range: over
four starts and a registration, while random touches work the lobby and its windows, while every button of each of
those windows is pressed in turn, and through a campaign battle. No crash, no hang, no window that cannot be left, and
afterwards the saved login still brings the same player back.

The changes come from a table of the server's real replies, recorded as the game meets each HTTP path and message code,
and are applied in turn, seeded per path; half the replies pass unchanged, so that the game gets somewhere.
QUORVANT_FAULTS_SEED replays a run; QUORVANT_FAULTS_COUNT sets the number of random actions (600 by default) and
QUORVANT_FAULTS_ROUNDS how often every button is pressed (once by default)."""

import os
import random
import sys
import unittest


from faults import FrontJourney
from journey import JourneyError, Player
from test_cut_connection import SIZE, X, Y, battle_loading, pictures

import test_monkey  # noqa: E402  (found through faults)

IDENTITY = {"uid", "sk", "serverId"}
# Starts of the game under mangled replies, and steps from each start to the tutorial or the lobby, at most.
STARTS = 4
MOST_START_STEPS = 60
# Buttons pressed in one window, at most.
MOST_BUTTONS = 24
# Game seconds of a campaign battle played under mangled messages.
BATTLE_SECONDS = 120


class LenientPlayer(Player):
    """A game whose mangled replies may name pictures that do not exist, such as an item of a number out of range: what
    it lacks is noted, not failed on."""

    def state(self):
        state = self.send("state")
        self.journey.lacked.update(state["missing"])
        return state


class MangledReplies(FrontJourney, test_monkey.Monkey):
    player_class = LenientPlayer

    # Only this file's own test runs here.
    test_random_touches_never_crash_and_every_window_can_be_left = None

    def setUp(self):
        self.lacked = set()
        self.count = int(os.environ.get("QUORVANT_FAULTS_COUNT") or 600)
        self.recent = []
        FrontJourney.setUp(self)
        self.random = random.Random(self.seed)

    def fail_here(self, player, why):
        recent = self.front.table.applied[-6:]
        super().fail_here(player, f"{why}; the last changed replies {recent}")

    def test_mangled_replies_leave_a_usable_game_and_the_saved_login(self):
        player = self.player(name="mangled")
        uid = player.register("Mangled")["uid"]
        player.tap("text", "Skip guide ›")
        player.send("wait 1")

        self.front.mangling = True
        opened = self.wander(player, self.count)
        self.front.mangling = False
        self.return_to_lobby(player)
        print(f"reached {len(opened)} windows and screens", file=sys.stderr)
        self.assertGreater(self.summarise(), 0, "no reply was changed")
        player.close()
        self.assertEqual(self.log_in_again("mangled")["uid"], uid, f"seed {self.seed}: the saved login is lost")

    def press_every_button(self, player, opener, pressed):
        """Each button of the window that `opener` opens in turn, each time in a window opened afresh, saying OK to
        what it asks; bounded."""
        for index in range(MOST_BUTTONS):
            self.return_to_lobby(player)
            self.act(player, "tap %d %d" % test_monkey.centre(opener))
            self.act(player, "wait 1")
            state, nodes = player.state(), player.tree()
            if self.answer_quit_question(player, nodes) or test_monkey.in_lobby(state, nodes):
                return
            window = test_monkey.inside_top_window(nodes, state["windows"])
            buttons = [node for node in window if node["class"] in ("MenuItem", "TaskFilmButton")]
            if index >= len(buttons):
                return
            pressed.add((state["scene"], tuple(state["windows"]), index))
            self.act(player, "tap %d %d" % test_monkey.centre(buttons[index]))
            self.act(player, "wait 0.5")
            asked = [node for node in player.tree() if node.get("text") == "OK"]
            if player.state()["windows"][-1:] == ["DialogA"] and asked:
                self.act(player, "tap %d %d" % test_monkey.centre(asked[-1]))
                self.act(player, "wait 0.5")

    def test_every_button_of_every_lobby_window_under_mangled_replies(self):
        player = self.player(name="presser")
        uid = player.register("Presser")["uid"]
        player.tap("text", "Skip guide ›")
        player.send("wait 1")
        rounds = int(os.environ.get("QUORVANT_FAULTS_ROUNDS") or 1)
        self.front.mangling = True
        pressed = set()
        for _ in range(rounds):
            openers = [node for node in player.tree() if node["class"] in ("MenuItem", "TaskFilmButton")]
            for opener in openers:
                self.press_every_button(player, opener, pressed)
        self.front.mangling = False
        self.return_to_lobby(player)
        print(f"pressed {len(pressed)} buttons", file=sys.stderr)
        self.assertGreater(self.summarise(), 0, "no reply was changed")
        player.close()
        self.assertEqual(self.log_in_again("presser")["uid"], uid, f"seed {self.seed}: the saved login is lost")

    def start_under_mangled_replies(self, player, x, y):
        """From the start to the tutorial or the lobby, or as far as the replies let it; gives the uid it reached."""
        uid = 0
        for _ in range(MOST_START_STEPS):
            state = player.state()
            uid = max(uid, state["uid"] or 0)
            if state["scene"] in ("FreshScene", "Hall"):
                break
            shown = pictures(player)
            ok = [node for node in player.tree() if node.get("text") == "OK"]
            if state["windows"][-1:] == ["DialogA"] and ok:
                self.act(player, "tap %d %d" % test_monkey.centre(ok[-1]))
            elif state["windows"][-1:] == ["NewPlayer"] and "new_player_sex_bg.jpg" in shown:
                # Only when it is on top: a busy overlay over it takes the touches until the reply comes.
                self.act(player, f"tap {x + 7} {y - 1}")
                self.act(player, "type Starter")
                self.act(player, f"tap {x + 7} {y - 130}")
            elif state["scene"] == "LoginScene" and "loginStart_1.png" in shown:
                self.act(player, "tap picture loginStart_1.png")
            elif state["scene"] == "UpdateScene":
                # A failed update asks for a touch to try again.
                self.act(player, f"tap {x} {y}")
            self.act(player, "wait 1")
        return uid

    def test_a_start_and_a_registration_under_mangled_replies(self):
        """The configuration, the update list, the registration and the login, over four starts."""
        x, y = 568, 320
        self.front.mangling = True
        uid = 0
        for _ in range(STARTS):
            player = self.player(name="starter")
            uid = max(uid, self.start_under_mangled_replies(player, x, y))
            player.close()
        self.front.mangling = False
        self.summarise()
        changed = self.front.table.applied
        print(f"changed: {changed}; the game's uid {uid}", file=sys.stderr)
        # The game keeps the login that the server names: a changed player or key number names another one, and a
        # changed area number another area, whose logins are kept apart.
        renamed = any(member and member[-1] in IDENTITY for _, (member, _) in changed)
        if uid and not renamed:
            # Registered under mangled replies: the saved login must bring that player back.
            again = self.player(name="starter")
            again.visit("LoginScene")
            again.until_picture("area_s_bg.png")
            again.send("wait 1")
            again.tap("picture", "loginStart_1.png")
            for _ in range(MOST_START_STEPS):
                state = again.state()
                self.assertNotIn("NewPlayer", state["windows"], f"seed {self.seed}: the saved login is lost")
                if state["scene"] in ("FreshScene", "Hall"):
                    break
                again.send("wait 1")
            self.assertEqual(again.state()["uid"], uid, f"seed {self.seed}: not the player registered")

    def summarise(self):
        table = self.front.table.summary()
        applied = sum(done for done, _ in table.values())
        if self.lacked:
            print(f"named by mangled replies and missing: {sorted(self.lacked)}", file=sys.stderr)
        print(f"mangled replies: {applied} changed replies over {len(table)} paths and codes", file=sys.stderr)
        for key, (done, cases) in sorted(table.items(), key=lambda entry: str(entry[0])):
            print(f"  {key}: {done} of {cases} cases", file=sys.stderr)
        return applied

    def test_a_campaign_battle_under_mangled_messages_can_be_played_and_left(self):
        player = self.player("--size", SIZE, name="battler")
        uid = player.register("Battler", X, Y)["uid"]
        player.send("wait 1")
        player.tap("text", "Skip guide ›")
        player.send("wait 1")
        self.front.mangling = True
        try:
            battle_loading(self, player)
            fought = False
            for _ in range(BATTLE_SECONDS):
                state, shown = player.state(), pictures(player)
                fought = fought or state["scene"] == "BattleScene"
                if (fought and state["scene"] != "BattleScene") or "pve_game_over_bg.png" in shown:
                    break
                if "pass_1.png" in shown:
                    self.act(player, "tap picture pass_1.png")
                self.act(player, "wait 1")
            player.shot("battle-over")
        except JourneyError as error:
            raise JourneyError(f"{error}; the last changed replies {self.front.table.applied[-6:]}") from None
        finally:
            self.front.mangling = False
        self.return_to_lobby(player)
        self.assertGreater(self.summarise(), 0, "no message was changed")
        player.close()
        self.assertEqual(self.log_in_again("battler", SIZE)["uid"], uid, f"seed {self.seed}: the saved login is lost")


if __name__ == "__main__":
    unittest.main()
