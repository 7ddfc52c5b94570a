"""A start without a server shows why it cannot go on, and a touch tries again once the server is up."""

import re
import socket
import subprocess
import unittest

from journey import BIN, START_TIMEOUT, Journey, JourneyError


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class FixedServer:
    """The journey's server on a port chosen beforehand, so that a game can wait for it."""

    def __init__(self, home, port):
        self.log = open(home / f"server-{port}.log", "a")
        self.process = subprocess.Popen([BIN / "quorvant-server", "--home", home / "server", "--port", str(port)],
                                        stdout=subprocess.PIPE, stderr=self.log, text=True)
        first = self.process.stdout.readline()
        if not re.fullmatch(r"listening on \S+:\d+\n", first):
            self.stop()
            raise JourneyError("the server did not start")
        self.address = f"127.0.0.1:{port}"

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=START_TIMEOUT)
        self.log.close()


class UpdateRetry(Journey):
    def test_a_failed_update_is_tried_again_and_keeps_the_saved_login(self):
        port = free_port()
        self.server.stop()
        self.server = FixedServer(self.folder, port)
        device = self.player("--channel", 2, name="device")
        device.visit("LoginScene")
        device.until_picture("area_s_bg.png")
        device.send("wait 1")
        device.tap(568, 210)
        device.until_picture("new_player_sex_bg.jpg")
        device.tap(575, 319)
        device.send("type Retrier")
        device.tap(575, 190)
        uid = device.visit("Hall")["uid"]
        device.close()

        self.server.stop()
        again = self.player("--channel", 2, name="device")
        again.visit("UpdateScene")
        again.until_text("The update failed. Touch the screen to try again.")
        again.shot("failed")
        # A touch while nobody answers fails again; once the server is up the next one goes on.
        again.tap(568, 320)
        again.until_text("The update failed. Touch the screen to try again.")
        self.server = FixedServer(self.folder, port)
        again.tap(568, 320)
        again.visit("LoginScene")
        again.until_picture("area_s_bg.png")
        again.send("wait 1")
        # The saved login survived both write-backs of the failed runs.
        again.tap(568, 210)
        self.assertEqual(again.visit("Hall")["uid"], uid)


if __name__ == "__main__":
    unittest.main()
