"""A first start on a fresh home folder."""

import unittest

from journey import Journey


class ColdStart(Journey):
    def test_shows_the_title_picture(self):
        # The narrow design has a backdrop of its own.
        for size, backdrop in (("1136x640", "login_bg.jpg"), ("1024x768", "login_bg_960.jpg")):
            with self.subTest(size=size):
                player = self.player("--size", size, name=f"player-{size}")
                state = player.visit("LoginScene")
                player.send("wait 1")  # the logo drops into place
                self.assertIsNotNone(state["uid"], "the player record exists from the start")
                player.until_picture(backdrop)
                logo = player.until_picture("login_logo.png")["box"]
                backdrop_box = player.until_picture(backdrop)["box"]
                # The logo sits whole in the upper half, centred.
                left, bottom, width, height = logo
                self.assertAlmostEqual(left + width / 2, backdrop_box[2] / 2, delta=1)
                self.assertGreater(bottom, backdrop_box[3] / 2)
                self.assertLessEqual(bottom + height, backdrop_box[3])
                player.close()


if __name__ == "__main__":
    unittest.main()
