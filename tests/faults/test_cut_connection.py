"""The connection cut in each screen and battle phase: every connection to the server closes and no new one is taken.
A usable screen must follow (a dialog, the screen itself, the lobby or the login), every window must still close, no
overlay may stay; and once the network is back, the game logs in again where it must and its record of the player
equals a fresh login's: nothing lost.

Each row of the table is one screen; random touches (seeded: QUORVANT_FAULTS_SEED replays) work it while it is cut.
QUORVANT_FAULTS_SCREENS picks rows by name, such as "bag;battle aiming"."""

import os
import random
import re
import unittest

from faults import FrontJourney
from journey import JourneyError, pictures

import test_monkey  # noqa: E402  (found through faults)

SIZE = "960x640"
X, Y = 480, 320
# Game seconds that a cut screen is given to notice: the longest request time-out is 30 s.
NOTICE_SECONDS = 40
TOUCHES_WHILE_CUT = 8
MOST_STEPS_TO_SETTLE = 40
DIALOG = "DialogA"
LOST = "You have been disconnected."



def until_any(player, wanted, seconds=90):
    for _ in range(seconds * 2):
        if set(wanted) & set(pictures(player)):
            return
        player.send("wait 0.5")
    raise JourneyError(f"{player.name}: none of {wanted} came in {seconds} s")


def open_picture(picture):
    def reach(test, player):
        player.tap("picture", picture)
        player.send("wait 1")
    return reach


def room_list(test, player):
    player.tap(X + 157, Y - 89)
    player.until_picture("room_list_bg.png")
    player.send("wait 1")


def room(test, player):
    room_list(test, player)
    player.tap(X + 331, Y - 50)
    player.visit("RoomSence")


def campaign_map(test, player):
    player.tap(X + 204, Y + 137)
    player.until_picture("pve_map_bg.png")
    player.send("wait 1")


def battle_loading(test, player):
    campaign_map(test, player)
    player.tap(130, Y - 1)
    player.until_picture("pve_point_bg.png")
    player.send("wait 0.5")
    player.tap("picture", "pve_point_start_bt-en.png")


def battle_aiming(test, player):
    battle_loading(test, player)
    player.visit("BattleScene")
    until_any(player, ["pass_1.png"])


def battle_in_flight(test, player):
    battle_aiming(test, player)
    # A shot pulled back and up from the player's vehicle, the left one: the cut comes while it flies.
    own = min((node for node in player.tree() if node["class"] == "BattleUserSprite"), key=lambda node: node["box"][0])
    x, y = test_monkey.centre(own)
    player.send(f"drag {x} {y} {x - 120} {y - 90}")


def login(test, player):
    """A new start on the saved home, at the login scene."""
    player.close()
    again = test.player("--size", SIZE, name=player.name)
    again.visit("LoginScene")
    again.until_picture("area_s_bg.png")
    again.send("wait 1")
    return again


def start_with_the_saved_login(test, player):
    player.tap(X, Y - 110)
    player.send("wait 2")


def matching(test, player):
    """An encounter room, matching against whoever comes."""
    player.tap(X - 71, Y + 29)
    player.until_picture("room_act_bg.png")
    player.send("wait 1")
    player.tap(X - 290, Y - 170)
    player.visit("RoomSence")
    player.until_picture("room_single_bg2.png")
    player.send("wait 1")
    player.tap("picture", "roombattle_1-en.png")
    player.until_picture("room_matchin2.png")


def dismiss_the_lost_connection(test, player):
    """A new room asked for on the cut connection; its dialog is closed by its cross."""
    player.tap(X + 331, Y + 127)
    player.until_text(LOST)
    player.tap("picture", "close_11.png")
    player.send("wait 1")


# Each screen, how a player in the lobby reaches it (on a new start where it gives one), and what is done there once
# it is cut (random touches unless given).
SCREENS = {
    "login": (login, start_with_the_saved_login),
    "lobby": lambda test, player: None,
    "bag": open_picture("beibao_1.png"),
    "shop": open_picture("shangcheng_1-en.png"),
    "forge": open_picture("qianghua_1-en.png"),
    "friends": open_picture("friend_1.png"),
    "rankings": open_picture("paihang_1.png"),
    "mail": open_picture("email_1.png"),
    "tasks": open_picture("new_task_button_1.png"),
    "gifts": open_picture("gift_1.png"),
    "lucky draw": open_picture("luck_1.png"),
    "notices": open_picture("gonggao_1-en.png"),
    "settings": open_picture("shezhi_1.png"),
    "chat": open_picture("chat_bt_2.png"),
    "room list": room_list,
    "room list, lost connection dialog crossed": (room_list, dismiss_the_lost_connection),
    "room": room,
    "matching": matching,
    "campaign map": campaign_map,
    "battle loading": battle_loading,
    "battle aiming": battle_aiming,
    "battle in flight": battle_in_flight,
}


class CutConnection(FrontJourney, test_monkey.Monkey):
    test_random_touches_never_crash_and_every_window_can_be_left = None

    def setUp(self):
        self.recent = []
        FrontJourney.setUp(self)

    def touch_at_random(self, player):
        for _ in range(TOUCHES_WHILE_CUT):
            nodes = player.tree()
            if not self.answer_quit_question(player, nodes):
                self.act(player, self.random_action(test_monkey.inside_top_window(nodes, player.state()["windows"])))

    def settle_while_cut(self, player):
        """Leaves windows and dialogs by their buttons, the network still cut, until the lobby or the login shows."""
        for step in range(MOST_STEPS_TO_SETTLE):
            state, nodes = player.state(), player.tree()
            if test_monkey.in_lobby(state, nodes) or state["scene"] == "LoginScene":
                return state
            if self.answer_quit_question(player, nodes):
                continue
            ok = [node for node in nodes if node.get("text") == "OK"]
            if state["windows"][-1:] == [DIALOG] and ok:
                # The system's dialog: its button leads on.
                self.act(player, "tap %d %d" % test_monkey.centre(ok[-1]))
                self.act(player, "wait 1")
                continue
            if self.loading(state, nodes):
                self.act(player, "wait 1")
                continue
            self.leave_once(player, state, nodes, step)
        self.fail_here(player, f"cut off, nothing leads out of {player.state()['windows'] or player.state()['scene']}")

    def test_a_cut_in_each_screen_leaves_a_usable_game_and_loses_nothing(self):
        chosen = os.environ.get("QUORVANT_FAULTS_SCREENS")
        for index, (screen, steps) in enumerate(SCREENS.items()):
            if chosen and screen not in chosen.split(";"):
                continue
            reach, while_cut = steps if isinstance(steps, tuple) else (steps, type(self).touch_at_random)
            with self.subTest(screen=screen):
                # Each row its own dice, so that one row replays alone.
                self.random = random.Random(f"{self.seed}:{screen}")
                name = f"cut{index}"
                player = self.player("--size", SIZE, name=name)
                player.register(f"Cutter{index}", X, Y)
                player.send("wait 1")
                player.tap("text", "Skip guide ›")
                player.send("wait 1")
                player = reach(self, player) or player
                self.front.cut()
                try:
                    while_cut(self, player)
                    player.send(f"wait {NOTICE_SECONDS}")
                    player.shot("cut-" + re.sub(r"\W+", "-", screen))
                    settled = self.settle_while_cut(player)
                finally:
                    self.front.mend()
                self.return_to_lobby(player)
                kept = player.state()
                player.close()

                fresh = self.log_in_again(name, SIZE)
                for field in ("uid", "level", "money1", "money2"):
                    self.assertEqual(kept[field], fresh[field],
                                     f"seed {self.seed}, {screen} (settled on {settled['scene']}): {field}")


if __name__ == "__main__":
    unittest.main()
