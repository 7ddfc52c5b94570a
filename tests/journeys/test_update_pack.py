"""A pack on the server is fetched before login and takes effect."""

import shutil
import subprocess
import unittest

from journey import BIN, Journey


class UpdatePack(Journey):
    def test_a_pack_is_applied_before_the_login_scene(self):
        source = self.folder / "pack"
        source.mkdir()
        # The pack brings its own area strip, which the login scene then shows instead of the packaged one.
        shutil.copy(BIN.parent / "Resources" / "area_list_bg.png", source / "area_s_bg.png")
        (source / "notes.txt").write_text("a file that only the pack has\n")
        subprocess.run([BIN / "quorvant-pack", "--name", "1.0.4", "--code", "104", "--out",
                        self.folder / "server" / "packs", source], check=True, capture_output=True)

        # Channel 0 shows the data version on the login scene.
        player = self.player("--channel", 0)
        player.visit("UpdateScene")
        player.visit("LoginScene")
        player.until_text("v1.0.4")
        strip = player.until_picture("area_s_bg.png")["box"]
        self.assertEqual(strip[2:], [302, 76], "the strip is the pack's picture")
        player.send("wait 1")
        player.shot("packed")
        self.assertTrue(any(player.home.rglob("Resources/notes.txt")), "the pack's files are unpacked")


if __name__ == "__main__":
    unittest.main()
