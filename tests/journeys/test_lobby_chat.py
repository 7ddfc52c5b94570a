"""Two players chat in the lobby: a world line in three scripts, a face, the rate limit, a whisper and the window."""

import json
import socket
import struct
import time
import unittest
import urllib.parse
import urllib.request

from journey import Journey, JourneyError
from tutorial import play_tutorial

CENTRE = {"1136x640": (568, 320), "960x640": (480, 320)}
# The game takes a line only when more than 5 whole seconds of the wall clock have passed since the last (the server
# wants 4): the driver's game clock runs ahead of the wall clock, so this waits in real time.
CHAT_GAP = 6.05
LOGIN, WHISPER = 999, 4005


def reach_lobby(player, size, nickname):
    x, y = CENTRE[size]
    player.visit("UpdateScene")
    player.visit("LoginScene")
    player.until_picture("area_s_bg.png")
    player.send("wait 1")
    player.tap(x, y - 110)
    player.until_picture("new_player_sex_bg.jpg")
    player.tap(x + 7, y - 1)
    player.send(f"type {nickname}")
    player.tap(x + 7, y - 130)
    play_tutorial(player)
    state = player.visit("Hall")
    player.tap("text", "Skip guide ›")
    return state


def shown_texts(player):
    return [node["text"] for node in player.tree() if "text" in node]


def until_shown(player, words, real_seconds=30):
    """The shown texts that hold `words`, once there are any."""
    deadline = time.monotonic() + real_seconds
    while time.monotonic() < deadline:
        found = [text for text in shown_texts(player) if words in text]
        if found:
            return found
        player.send("wait 0.2")
    raise JourneyError(f"{player.name}: no text with '{words}' among {shown_texts(player)}")


def shows_picture(player, picture):
    return any(node.get("picture") == picture for node in player.tree())


def say(player, text):
    player.tap("picture", "chat_big_input.png")
    player.send(f"type {text}")
    player.tap("picture", "chat_big_send.png")


class Courier:
    """A third chatter on a raw chat connection, speaking the wire protocol as any client would."""

    def __init__(self, server_address, nickname):
        def get(address, path, **parameters):
            query = urllib.parse.urlencode(parameters)
            with urllib.request.urlopen(f"http://{address}{path}?{query}", timeout=30) as reply:
                return json.loads(reply.read())

        area = get(server_address, "/server.json")["data"]["v"][0]
        account = get(area["addP"], "/passport/reg.do", nickName=nickname, sex=0, cid=2)["data"]
        host, _, tcp = area["addC"].split(":")
        self.connection = socket.create_connection((host, int(tcp)), timeout=30)
        self.send(LOGIN, {"uid": account["uid"], "sessionKey": account["sk"]})

    def send(self, code, body):
        data = json.dumps(body, ensure_ascii=False, separators=(",", ":")).encode()
        self.connection.sendall(struct.pack(">HI", code, 6 + len(data)) + data)

    def close(self):
        self.connection.close()


class LobbyChat(Journey):
    def test_two_players_chat_in_the_lobby(self):
        first = self.player("--size", "1136x640", name="first")
        second = self.player("--size", "960x640", name="second")
        reach_lobby(first, "1136x640", "Ashfall")
        rook = reach_lobby(second, "960x640", "Rook")

        # The strip lies at the lower left and the window waits hidden until the chat button opens it.
        for player in (first, second):
            self.assertTrue(shows_picture(player, "chat_bt_2.png"))
            self.assertFalse(shows_picture(player, "chat_big_bg.png"))
        first.tap("picture", "chat_bt_2.png")
        first.until_picture("chat_big_bg.png")
        first.shot("chat-window")

        line = "Xin chào 你好"
        say(first, line)
        spoken = time.monotonic()
        self.assertTrue(until_shown(first, line))
        # The other player reads it in the strip, then in the window.
        until_shown(second, line)
        self.assertFalse(shows_picture(second, "chat_big_bg.png"))
        second.shot("strip")
        second.tap("picture", "chat_bt_2.png")
        second.until_picture("chat_big_bg.png")
        self.assertTrue(any("[Ashfall]" in text for text in until_shown(second, line)))
        second.shot("window-line")

        # A face is a line of its own, once the 5 s between lines have passed.
        time.sleep(max(0.0, CHAT_GAP - (time.monotonic() - spoken)))
        first.tap("picture", "chat_face.png")
        first.until_picture("chat_face_bg.png")
        first.shot("faces")
        first.tap("picture", "chat_face_7.png")
        first.send("wait 0.5")
        self.assertFalse(shows_picture(first, "chat_face_bg.png"))
        second.until_picture("chat_face_7.png")
        second.shot("window-face")

        # The next line at once is refused, and only its sender hears why.
        say(first, "again")
        until_shown(first, "You are chatting too fast.")
        first.shot("too-fast")
        second.send("wait 1")
        self.assertFalse(any("again" in text for text in shown_texts(second)))

        # The window's close button puts the strip back.
        second.tap("picture", "chat_close.png")
        second.send("wait 0.5")
        self.assertFalse(shows_picture(second, "chat_big_bg.png"))
        until_shown(second, line)
        second.shot("closed")

        # A whisper to Rook shows in the strip and marks the chat button, which then opens the whisper tab: it holds
        # the whisper and not the world's lines.
        courier = Courier(self.server.address, "Courier")
        try:
            whisper = "Gặp nhau ở phòng 3 nhé 好吗"
            courier.send(WHISPER, {"fid": rook["uid"], "s": whisper, "t": 3, "v": 0})
            until_shown(second, "Gặp nhau")
            second.send("wait 0.5")
            second.shot("whisper-notice")
        finally:
            courier.close()
        second.tap("picture", "chat_bt_2.png")
        second.until_picture("chat_big_bg.png")
        self.assertTrue(any("[Courier]" in text for text in until_shown(second, "Gặp nhau ở phòng")))
        self.assertFalse(any(line in text for text in shown_texts(second)))
        self.assertFalse(shows_picture(second, "chat_face_7.png"))
        second.shot("whisper-tab")
        second.tap("picture", "chat_close.png")
        second.send("wait 0.5")
        self.assertFalse(shows_picture(second, "chat_big_bg.png"))

        first.tap("picture", "chat_close.png")
        first.send("wait 0.5")
        self.assertFalse(shows_picture(first, "chat_big_bg.png"))
        first.shot("lobby-strip")


if __name__ == "__main__":
    unittest.main()
