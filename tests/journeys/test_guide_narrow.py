"""The first-play guide on the narrow screen, in Vietnamese: a journey of its own, so that it runs beside the
wide one."""

import unittest

from test_guide import Guide


class NarrowGuide(Guide):
    def test_the_hand_points_right_on_the_narrow_screen_too(self):
        self.play_the_guide("960x640", "3", "Tuyệt vời! Bạn đã nắm được cơ bản. Chúc vui vẻ!")


if __name__ == "__main__":
    unittest.main()
