"""From an empty home to the lobby, and back in with the saved account."""

import unittest

from journey import Journey

CENTRE = {"1136x640": (568, 320), "960x640": (480, 320)}


class Login(Journey):
    def test_a_new_player_reaches_the_lobby_and_comes_back(self):
        for size in ("1136x640", "960x640"):
            with self.subTest(size=size):
                x, y = CENTRE[size]
                name = f"first-{size}"
                first = self.player("--size", size, "--channel", 2, name=name)
                first.visit("UpdateScene")
                first.visit("LoginScene")
                first.until_picture("area_s_bg.png")
                first.send("wait 1")
                first.shot("login")
                # The area strip opens the list of areas; touching the one area chooses it and closes the list.
                first.tap("picture", "area_s_bg.png")
                first.until_text("Servers")
                first.shot("areas")
                card = first.until_picture("area_list_bg.png")["box"]
                first.tap(card[0] + card[2] / 2, card[1] + card[3] / 2)
                first.send("wait 0.5")
                self.assertFalse(any(node.get("picture") == "area_bg.png" for node in first.tree()))
                # No account is saved for this area: the start button opens the registration.
                first.tap(x, y - 110)
                first.until_picture("new_player_sex_bg.jpg")
                first.tap(x + 7, y - 1)
                first.send("type Gunner" + size.split("x")[0])
                first.shot("nickname")
                first.tap(x + 7, y - 130)
                state = first.visit("Hall")
                self.assertGreater(state["uid"], 0)
                first.send("wait 2")
                first.shot("lobby")
                # Every building and button of the town can be told apart by where it is touched.
                buttons = [node["box"] for node in first.tree() if node["class"] in ("MenuItem", "TaskFilmButton")]
                self.assertGreaterEqual(len(buttons), 15)
                for index, (left, bottom, width, height) in enumerate(buttons):
                    for other in buttons[index + 1:]:
                        apart = (left + width <= other[0] or other[0] + other[2] <= left or
                                 bottom + height <= other[1] or other[1] + other[3] <= bottom)
                        self.assertTrue(apart, f"{[left, bottom, width, height]} overlaps {other}")
                # The settings button opens the options page, once the guide is left.
                first.tap("text", "Skip guide ›")
                first.tap(x + 198, 58)
                first.until_picture("set_back.jpg")
                first.tap("text", "Options")
                first.until_text("Music")
                first.shot("options")
                first.close()

                # A second start on the same home logs in with the saved account.
                again = self.player("--size", size, "--channel", 2, name=name)
                again.visit("LoginScene")
                again.until_picture("area_s_bg.png")
                again.send("wait 1")
                again.tap(x, y - 110)
                self.assertEqual(again.visit("Hall")["uid"], state["uid"])
                again.close()

    def test_a_nickname_that_is_too_short_is_refused(self):
        player = self.player("--size", "1136x640", "--channel", 2)
        player.visit("LoginScene")
        player.until_picture("area_s_bg.png")
        player.send("wait 1")
        player.tap(568, 210)
        player.until_picture("new_player_sex_bg.jpg")
        player.tap(575, 319)
        player.send("type ab")
        player.tap(575, 190)
        player.until_text("Enter 3 to 12 letters or digits.")
        player.shot("refused")


if __name__ == "__main__":
    unittest.main()
