"""Every lobby screen of the English edition at both design sizes, by touches, left in the shots folder."""

import unittest

from lobby_tour import LobbyTour


class EnglishLooks(LobbyTour):
    channel, code = 2, "en"

    def test_every_lobby_screen_at_both_sizes(self):
        self.walk()


if __name__ == "__main__":
    unittest.main()
