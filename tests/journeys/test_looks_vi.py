"""Every lobby screen of the Vietnamese edition at both design sizes, by touches, left in the shots folder."""

import unittest

from lobby_tour import LobbyTour


class VietnameseLooks(LobbyTour):
    channel, code = 3, "vi"

    def test_every_lobby_screen_at_both_sizes(self):
        self.walk()


if __name__ == "__main__":
    unittest.main()
