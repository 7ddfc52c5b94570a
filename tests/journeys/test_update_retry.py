"""A start without a server shows why it cannot go on, and a touch tries again once the server is up."""

import socket
import unittest

from journey import Journey, Server


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class UpdateRetry(Journey):
    def test_a_failed_update_is_tried_again_and_keeps_the_saved_login(self):
        port = free_port()
        self.server.stop()
        self.server = Server(self.folder, port)
        device = self.player("--channel", 2, name="device")
        uid = device.register("Retrier")["uid"]
        device.close()

        self.server.stop()
        again = self.player("--channel", 2, name="device")
        again.visit("UpdateScene")
        again.until_text("The update failed. Touch the screen to try again.")
        again.shot("failed")
        # A touch while nobody answers fails again; once the server is up the next one goes on.
        again.tap(568, 320)
        again.until_text("The update failed. Touch the screen to try again.")
        self.server = Server(self.folder, port)
        again.tap(568, 320)
        again.visit("LoginScene")
        again.until_picture("area_s_bg.png")
        again.send("wait 1")
        # The saved login survived both write-backs of the failed runs.
        again.tap(568, 210)
        self.assertEqual(again.visit("Hall")["uid"], uid)


if __name__ == "__main__":
    unittest.main()
