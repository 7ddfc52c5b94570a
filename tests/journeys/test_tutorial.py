"""A new player registers, plays the whole tutorial battle by touches and arrives in the lobby."""

import shlex
import unittest

from journey import Journey
from tutorial import find, play_tutorial

CENTRE = {"1136x640": (568, 320), "960x640": (480, 320)}


def register(player, size, nickname):
    x, y = CENTRE[size]
    player.visit("LoginScene")
    player.until_picture("area_s_bg.png")
    player.send("wait 1")
    player.tap(x, y - 110)
    player.until_picture("new_player_sex_bg.jpg")
    player.tap(x + 7, y - 1)
    player.send("type " + nickname)
    player.tap(x + 7, y - 130)


def settings(home):
    """The device's settings store: one quoted key and a number a line."""
    values = {}
    for path in home.rglob("settings.txt"):
        for line in path.read_text().splitlines():
            key, value = shlex.split(line)
            values[key] = int(value)
    return values


class Tutorial(Journey):
    def test_a_new_player_plays_the_tutorial_into_the_lobby(self):
        for size in ("1136x640", "960x640"):
            with self.subTest(size=size):
                player = self.player("--size", size, "--channel", 2, name=f"cadet-{size}")
                register(player, size, "Cadet" + size.split("x")[0])
                player.visit("FreshScene")
                player.until_text("Welcome, commander! Let's win a practice battle together.")
                hit = {}
                # The first shot hits: 250 of the opponent's 5000 life, and his bar keeps its left end.
                # The opponent's special shot hits back: 900 of the player's 1000.
                state = play_tutorial(player, player.shot,
                                      lambda player: hit.update(bar=find(player, "b_ui_blueblood.png")["box"]),
                                      lambda player: hit.update(own=find(player, "b_ui_redblood.png")["box"]))
                self.assertEqual(hit["bar"][2:], [87, 10])
                self.assertEqual(hit["own"][2:], [9, 10])
                self.assertGreater(state["uid"], 0)
                player.send("wait 2")
                player.shot("lobby")
                player.close()
                # The tutorial was recorded on the device, and the lobby has told the server.
                stored = settings(player.home)
                self.assertEqual(stored.get(f"complete_fresh_1_{state['uid']}"), 1)
                self.assertEqual(stored.get(f"send_fresh_1_{state['uid']}"), 1)
                self.assertEqual(stored.get("notFreshPlayer"), 1)

                # The tutorial comes once: the next start goes straight to the lobby.
                again = self.player("--size", size, "--channel", 2, name=f"cadet-{size}")
                again.visit("LoginScene")
                again.until_picture("area_s_bg.png")
                again.send("wait 1")
                x, y = CENTRE[size]
                again.tap(x, y - 110)
                self.assertEqual(again.visit("Hall")["uid"], state["uid"])
                again.close()

    def test_the_opponent_is_named_by_channel(self):
        player = self.player("--size", "1136x640", "--channel", 3, name="tavo")
        register(player, "1136x640", "Lan1136")
        player.visit("FreshScene")
        player.until_text("Tavo")
        player.shot("vietnamese")
        player.close()


if __name__ == "__main__":
    unittest.main()
