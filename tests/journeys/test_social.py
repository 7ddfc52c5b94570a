"""Two players in the rankings: the list, the tabs, the leader's figure and their card."""

import unittest

from journey import Journey

SIZES = {"1136x640": (568, 320), "960x640": (480, 320)}


class Social(Journey):
    def newcomer(self, size, nickname):
        x, y = SIZES[size]
        player = self.player("--size", size, "--channel", 2, name=nickname)
        player.visit("LoginScene")
        player.until_picture("area_s_bg.png")
        player.send("wait 1")
        player.tap(x, y - 110)
        player.until_picture("new_player_sex_bg.jpg")
        player.tap(x + 7, y - 1)
        player.send("type " + nickname)
        player.tap(x + 7, y - 130)
        player.visit("Hall")
        player.until_text("Skip guide ›")
        player.tap("text", "Skip guide ›")
        player.send("wait 1")
        return player

    def test_both_players_are_ranked_and_each_card_opens(self):
        for size, (x, y) in SIZES.items():
            with self.subTest(size=size):
                wide = size.split("x")[0]
                other = self.newcomer(size, "Rival" + wide)
                other.close()
                player = self.newcomer(size, "Gunner" + wide)
                player.tap("picture", "paihang_1.png")
                player.until_picture("top_panel_960.png")
                player.until_text("Rival" + wide)
                player.until_text("Gunner" + wide)
                player.send("wait 1")
                player.shot(f"rankings-{size}")
                player.tap("text", "Level")
                player.send("wait 1")
                player.shot(f"rankings-level-{size}")
                player.tap("picture", "cat_info_1.png")
                player.until_picture("role_tips.png")
                player.send("wait 1.2")
                player.shot(f"card-{size}")
                player.close()


if __name__ == "__main__":
    unittest.main()
