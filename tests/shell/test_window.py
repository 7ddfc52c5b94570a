"""The launcher in a real window on a virtual display: input, letter-boxing, sleeping, minimising and closing."""

import shutil
import sys
import tempfile
import time
import unittest
from pathlib import Path

from desktop import Display, Game, eventually, missing_tools

DARK = 8


def is_black(picture, box):
    return max(band[1] for band in picture.crop(box).getextrema()) < DARK


def is_drawn(picture, box):
    return max(band[1] for band in picture.crop(box).getextrema()) >= 64


class WindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = Display()

    @classmethod
    def tearDownClass(cls):
        cls.display.stop()

    def setUp(self):
        self.home = Path(tempfile.mkdtemp(prefix="quorvant-window-"))
        self.games = []

    def tearDown(self):
        for game in self.games:
            game.kill()
        shutil.rmtree(self.home, ignore_errors=True)

    def start(self, program, *options):
        game = Game(self.display, program, self.home, *options)
        self.games.append(game)
        return game

    def test_the_title_is_letter_boxed_at_any_size(self):
        game = self.start("quorvant", "--size", "1136x640")
        eventually(lambda: is_drawn(game.frame(), (400, 200, 700, 400)), "the title picture")
        # Wider than the design: bars left and right. Taller: bars above and below. Larger: scaled, no bars.
        cases = (((1600, 640), [(0, 0, 228, 640), (1372, 0, 1600, 640)], (236, 0, 1364, 640)),
                 ((1136, 1000), [(0, 0, 1136, 176), (0, 824, 1136, 1000)], (0, 184, 1136, 816)),
                 ((1704, 960), [], (0, 0, 1704, 960)))
        for size, bars, picture in cases:
            with self.subTest(size=size):
                game.resize(*size)

                def letter_boxed():
                    frame = game.frame()
                    return frame.size == size and all(is_black(frame, bar) for bar in bars) and \
                        all(is_drawn(frame, corner) for corner in corners(picture))
                eventually(letter_boxed, f"a letter-boxed frame at {size}")
        status, errors = game.close()
        self.assertEqual(status, 0)
        self.assertNotIn("missing or unreadable", errors, "the game has every picture it asks for")

    def test_it_sleeps_between_frames_and_rests_while_minimised(self):
        game = self.start("quorvant")
        eventually(lambda: is_drawn(game.frame(), (400, 200, 700, 400)), "the title picture")
        # Once the title is up, the whole game, drawing and all, must be asleep most of the time: a frame that looks as
        # the last one is not drawn again.
        time.sleep(1)
        started, used = time.monotonic(), game.cpu_seconds()
        time.sleep(2)
        share = (game.cpu_seconds() - used) / (time.monotonic() - started)
        self.assertLess(share, 0.5, f"the game was busy {share:.0%} of the time")

        game.xdotool("windowunmap", "--sync", game.window)
        time.sleep(0.5)
        used = game.cpu_seconds()
        time.sleep(1)
        self.assertLess(game.cpu_seconds() - used, 0.05, "a minimised game uses no processor time")
        game.xdotool("windowmap", "--sync", game.window)
        eventually(lambda: is_drawn(game.frame(), (400, 200, 700, 400)), "the title again")
        status, errors = game.close()
        self.assertEqual(status, 0)
        self.assertNotIn("missing or unreadable", errors)

    def test_clicks_and_typing_reach_the_game(self):
        game = self.start("quorvant-shell-probe", "--size", "1136x640")
        self.assertEqual(game.next_line(), "ready")

        def touches(line):
            kind, finger, x, y, _, frame = line.split()[1:]
            return kind, int(finger), int(x), int(y), int(frame)

        # Window pixels become design points, y up; the right button is a second finger.
        game.click(100, 500)
        began, ended = game.next_line(), game.next_line()
        self.assertEqual(touches(began)[:4], ("began", 0, 100, 140))
        self.assertEqual(touches(ended)[:4], ("ended", 0, 100, 140))
        game.click(200, 100, button=3)
        self.assertEqual(touches(game.lines_until("touch ended")[0])[:4], ("began", 1, 200, 540))

        # Letter-boxed, the same design point lies 232 pixels further right, and the bar takes no touch.
        game.resize(1600, 640)
        game.click(100, 500)
        game.click(332, 500)
        self.assertEqual(touches(game.next_line())[:4], ("began", 0, 100, 140))
        game.next_line()

        game.xdotool("windowfocus", "--sync", game.window)
        game.xdotool("type", "--delay", 30, "hello 42")
        typed = [game.next_line() for _ in "hello 42"]
        self.assertEqual("".join(line.removeprefix("typed ") for line in typed), "hello 42")

        # Escape first puts the keyboard away, as a phone's back key does, and is the back key after that.
        for _ in range(3):
            game.xdotool("key", "--window", game.window, "Escape")
        game.click(300, 300)
        self.assertEqual(game.lines_until("touch ended")[:-2], ["back", "back"])

        # About 60 frames a second: no faster, since it sleeps, and drawing all the while.
        rates = []
        for _ in range(2):
            game.click(300, 300)
            rates.append((touches(game.lines_until("touch ended")[-2])[4], time.monotonic()))
            time.sleep(1)
        (first, started), (last, ended) = rates
        self.assertTrue(20 < (last - first) / (ended - started) < 70, f"{(last - first) / (ended - started)} a second")

        game.xdotool("windowunmap", "--sync", game.window)
        hidden = int(game.lines_until("background")[-1].split()[1])
        time.sleep(1)
        game.xdotool("windowmap", "--sync", game.window)
        shown = int(game.lines_until("foreground")[-1].split()[1])
        self.assertEqual(shown, hidden, "nothing is drawn while minimised")
        game.click(300, 300)
        self.assertGreater(touches(game.lines_until("touch ended")[-2])[4], shown, "drawing goes on afterwards")

        status, _ = game.close()
        self.assertEqual(game.lines_until("quit")[-1], "quit")
        self.assertEqual(status, 0)


def corners(box):
    left, top, right, bottom = box
    return [(left, top, left + 8, top + 8), (right - 8, top, right, top + 8), (left, bottom - 8, left + 8, bottom),
            (right - 8, bottom - 8, right, bottom)]


if __name__ == "__main__":
    missing = missing_tools()
    if missing:
        print(f"skipped: the window tests need {', '.join(missing)}")
        sys.exit(77)
    unittest.main()
