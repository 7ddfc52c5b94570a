"""The launcher's answers to its command line, and to a machine without a display."""

import subprocess
import tempfile
import unittest
from pathlib import Path

from desktop import BIN, game_environment


def run(program, *arguments):
    # As in any desktop session, there is a runtime folder, so that only the game speaks of the missing display.
    with tempfile.TemporaryDirectory() as runtime:
        return subprocess.run([BIN / program, *map(str, arguments)], capture_output=True, text=True, timeout=60,
                              env={**game_environment(), "XDG_RUNTIME_DIR": runtime})


class OptionsTest(unittest.TestCase):
    def test_help(self):
        for program in ("quorvant", "quorvant-drive"):
            with self.subTest(program=program):
                result = run(program, "--help")
                self.assertEqual(result.returncode, 0)
                self.assertTrue(result.stdout.startswith(f"Usage: {program} [OPTION]..."), result.stdout)
                for option in ("--home DIR", "--server HOST:PORT", "--channel N", "--size WxH"):
                    self.assertIn(option, result.stdout)

    def test_what_it_cannot_use_is_one_line_and_a_failure(self):
        with tempfile.TemporaryDirectory() as folder:
            blocked = Path(folder) / "file"
            blocked.write_text("in the way")
            cases = ((("--bogus",), "unrecognised option '--bogus'"),
                     (("--size", "big"), "--size must be WIDTHxHEIGHT"),
                     (("--server", "nowhere"), "--server must be HOST:PORT"),
                     (("--home", blocked), f"cannot use {blocked} as the home folder"),
                     (("--home", blocked / "below"), f"cannot use {blocked / 'below'} as the home folder"),
                     # Without a display the window cannot open.
                     (("--home", folder), "no display"))
            for arguments, message in cases:
                with self.subTest(arguments=arguments):
                    result = run("quorvant", *arguments)
                    self.assertEqual(result.returncode, 1)
                    self.assertEqual(result.stdout, "")
                    lines = result.stderr.splitlines()
                    self.assertEqual(len(lines), 1, result.stderr)
                    self.assertTrue(lines[0].startswith("quorvant: "), lines[0])
                    self.assertIn(message, lines[0])


if __name__ == "__main__":
    unittest.main()
