"""Two players, one in the Chinese and one in the Vietnamese edition, chat in the lobby on every channel: world, lobby,
a whisper to a friend picked from the friends list, and a loudspeaker bought on the spot; with a face, the rate limit
and a forbidden word; the banner scrolls; and when the server goes away nothing hangs."""

import time
import unittest
import xml.etree.ElementTree as ElementTree

from journey import BIN, Journey, JourneyError

CHINESE, VIETNAMESE = 103, 3
CENTRE = {"1136x640": (568, 320), "960x640": (480, 320)}
# The game takes a line only when more than 5 whole seconds of the wall clock have passed since the last (the server
# wants 4): the driver's game clock runs ahead of the wall clock, so this waits in real time.
CHAT_GAP = 6.05
# The window's tabs, from the screen's centre.
TAB_X, TAB_Y = (-358, -216, -73), 148
WORLD, LOBBY, WHISPERS = range(3)
# The purchase dialog's second option, ten loudspeakers, from the screen's centre; and the price of one in diamonds.
TEN_LOUDSPEAKERS = (-90, -28)
LOUDSPEAKER_PRICE = 2


def language(code):
    """The edition's texts by key, as the game reads them."""
    tree = ElementTree.parse(BIN.parent / "Resources" / f"language-{code}.xml")
    return {node.get("name"): node.get("value") for node in tree.getroot()}


def shown_texts(player):
    return [node["text"] for node in player.tree() if "text" in node]


def until_shown(player, words, test=lambda text: True, real_seconds=30):
    """The shown texts that hold `words` and pass `test`, once there are any."""
    deadline = time.monotonic() + real_seconds
    while time.monotonic() < deadline:
        found = [text for text in shown_texts(player) if words in text and test(text)]
        if found:
            return found
        player.send("wait 0.2")
    raise JourneyError(f"{player.name}: no text with '{words}' among {shown_texts(player)}")


def until_line(player, sender, words):
    """A line of `sender` in the table or strip that holds `words` (the input box alone does not count)."""
    return until_shown(player, words, lambda text: f"[{sender}]" in text)


def boxes(player, text):
    return [node["box"] for node in player.tree() if node.get("text") == text]


def shows_picture(player, picture):
    return any(node.get("picture") == picture for node in player.tree())


class Chatter:
    """A player in the lobby with the chat window at hand, and the texts of their edition."""

    def __init__(self, player, words, size):
        self.player, self.words, self.size = player, words, size
        self.spoken = 0.0

    def open_window(self):
        self.player.tap("picture", "chat_bt_2.png")
        self.player.until_picture("chat_big_bg.png")

    def close_window(self):
        self.player.tap("picture", "chat_close.png")
        self.player.send("wait 0.5")
        assert not shows_picture(self.player, "chat_big_bg.png"), "the chat window stays open"

    def choose(self, channel_key):
        """Picks the kind of line from the type picker by its label."""
        self.player.tap("picture", "chat_type_change_bt.png")
        self.player.until_picture("chat_channel_type_bg.png")
        self.player.tap("text", self.words[channel_key])
        self.player.send("wait 0.3")

    def tab(self, index):
        """Opens tab 0 (world), 1 (lobby) or 2 (whisper); some editions name a tab and a kind of line alike."""
        x, y = CENTRE[self.size]
        self.player.tap(x + TAB_X[index], y + TAB_Y)
        self.player.send("wait 0.3")

    def pause(self):
        """Waits out the rate limit since this player's last accepted line."""
        time.sleep(max(0.0, CHAT_GAP - (time.monotonic() - self.spoken)))

    def say(self, text, pause=True):
        if pause:
            self.pause()
        self.player.tap("picture", "chat_big_input.png")
        if text:
            self.player.send(f"type {text}")
        self.player.tap("picture", "chat_big_send.png")
        self.spoken = time.monotonic()


class LobbyChat(Journey):
    def arrive(self, size, channel, nickname, code):
        x, y = CENTRE[size]
        player = self.player("--size", size, "--channel", channel, name=nickname)
        lobby = player.register(nickname, x, y)
        words = language(code)
        chatter = Chatter(player, words, size)
        # The first lobby of the day greets in the banner, which scrolls from right to left.
        welcome = words["SYS_ANNO_WELCOME"]
        player.until_text(welcome)
        before = boxes(player, welcome)[0]
        player.send("wait 1")
        after = boxes(player, welcome)[0]
        self.assertNotEqual(before, after, "the banner stands still")
        self.assertLess(after[0] + after[2], before[0] + before[2] + 1, "the banner does not move left")
        player.shot("banner")
        player.tap("text", words["FRESHER_SKIP_GUIDE"])
        player.send("wait 1")
        return chatter, lobby

    def befriend(self, chatter, nickname):
        """Adds a player by name in the friends window, then closes it."""
        player, words = chatter.player, chatter.words
        player.tap("picture", "friend_1.png")
        player.until_picture("friend_bg.png")
        player.until_picture("friend_bt_1.png")
        player.send("wait 1")
        player.tap("picture", "friend_bt_1.png")
        player.until_picture("creat_select_num.png")
        player.tap("picture", "creat_select_num.png")
        player.send(f"type {nickname}")
        player.tap("text", words["CONTROL_OK"])
        player.until_text(words["FRIEND_ADD_SUCCEED"])
        player.until_text(nickname)
        player.send("wait 1")
        player.tap("picture", "close_1.png")
        player.send("wait 1")

    def test_two_editions_chat_on_every_channel(self):
        zh, ashfall = self.arrive("1136x640", CHINESE, "Ashfall", "zh")
        vi, rook = self.arrive("960x640", VIETNAMESE, "Rook", "vi")
        first, second = zh.player, vi.player

        # The strip lies at the lower left and the window waits hidden until the chat button opens it.
        for player in (first, second):
            self.assertTrue(shows_picture(player, "chat_bt_2.png"))
            self.assertFalse(shows_picture(player, "chat_big_bg.png"))

        # World: a Chinese line reaches the other player's strip, then the window, with the sender's name.
        zh.open_window()
        first.shot("window")
        hello = "大家好，一起来玩吧"
        zh.say(hello, pause=False)
        until_line(first, "Ashfall", hello)
        # The strip is a third of the screen wide: the line breaks into rows there.
        until_shown(second, "[Ashfall]")
        self.assertTrue(any("大家好" in text for text in shown_texts(second)))
        self.assertFalse(shows_picture(second, "chat_big_bg.png"))
        second.shot("strip")
        vi.open_window()
        until_line(second, "Ashfall", hello)

        # A face is a line of its own; the next line at once is refused, and only its sender hears why.
        zh.pause()
        first.tap("picture", "chat_face.png")
        first.until_picture("chat_face_bg.png")
        first.shot("faces")
        first.tap("picture", "chat_face_7.png")
        zh.spoken = time.monotonic()
        first.send("wait 0.5")
        self.assertFalse(shows_picture(first, "chat_face_bg.png"))
        second.until_picture("chat_face_7.png")
        second.shot("face")
        zh.say("再来一次", pause=False)
        until_shown(first, zh.words["CHAT_TOO_FAST"])
        first.shot("too-fast")
        second.send("wait 1")
        self.assertFalse(any("再来一次" in text for text in shown_texts(second)))

        # Lobby: a Vietnamese line on the lobby channel shows on the other's lobby tab and not among the whispers.
        vi.choose("CHAT_CURRENT_SEL")
        local = "Chào cả nhà!"
        vi.say(local, pause=False)
        until_line(second, "Rook", local)
        zh.tab(LOBBY)
        until_line(first, "Rook", local)
        self.assertFalse(any(hello in text for text in shown_texts(first)), "a world line on the lobby tab")
        first.shot("lobby-tab")

        # A forbidden word is refused on the sender's side: a toast, and nothing reaches the other.
        vi.say("đụ má")
        until_shown(second, vi.words["ERROR_CHECK_INPUT_TEXT"])
        second.shot("forbidden")
        first.send("wait 1")
        self.assertFalse(any("đụ má" in text for text in shown_texts(first)))

        # Whisper: Rook makes Ashfall a friend, picks Ashfall from the friends list, and whispers.
        vi.close_window()
        self.befriend(vi, "Ashfall")
        vi.open_window()
        vi.choose("CHAT_WHISPER_SEL")
        second.until_picture("friend_invite_bg.png")
        second.send("wait 0.5")
        second.shot("whisper-partner")
        second.tap("text", vi.words["FRIEND_INVITED_CHAT"])
        second.send("wait 0.5")
        self.assertFalse(shows_picture(second, "friend_invite_bg.png"), "the friends list stays open")
        prefix = vi.words["CHAT_SAY_TO"] + "[Ashfall]" + vi.words["CHAT_SAY"] + "："
        self.assertIn(prefix, shown_texts(second), "the input does not start with the whisper prefix")
        whisper = "Gặp nhau ở phòng 3 nhé"
        vi.say(whisper)
        vi.tab(WHISPERS)
        until_line(second, "Ashfall", whisper)
        second.shot("whisper-sent")
        self.assertIn(prefix, shown_texts(second), "the prefix is not put back for the next whisper")
        zh.tab(WHISPERS)
        self.assertTrue(any(zh.words["CHAT_TO_SAY"] in text for text in until_line(first, "Rook", whisper)))
        self.assertFalse(any(local in text for text in shown_texts(first)), "a lobby line among the whispers")
        first.shot("whisper-heard")

        # Loudspeaker: without one in the bag the line waits in the purchase dialog. Closed, the dialog sends
        # nothing; bought, ten cost their price once and the held line goes out; both players see it in the bubble.
        zh.tab(WORLD)
        zh.choose("CHAT_SPEAKER_SEL")
        shout = "今晚八点组队！"
        diamonds = first.state()["money2"]
        zh.say(shout)
        first.until_picture("buy_checked.png")
        first.tap("picture", "close_11.png")
        until_shown(first, zh.words["ERROR_AIP"])
        self.assertFalse(shows_picture(first, "buy_checked.png"), "the purchase dialog stays open")
        # The line is still in the input box.
        zh.say("", pause=False)
        first.until_picture("buy_checked.png")
        x, y = CENTRE[zh.size]
        first.tap(x + TEN_LOUDSPEAKERS[0], y + TEN_LOUDSPEAKERS[1])
        first.until_text(str(10 * LOUDSPEAKER_PRICE))
        first.send("wait 0.5")
        first.shot("loudspeaker-purchase")
        self.assertFalse(any(shout in text for text in shown_texts(second)))
        first.tap("text", zh.words["CONTROL_OK"])
        first.until_picture("chat_speaker_bg.png")
        zh.spoken = time.monotonic()
        self.assertFalse(shows_picture(first, "buy_checked.png"), "the purchase dialog stays open")
        self.assertEqual(first.state()["money2"], diamonds - 10 * LOUDSPEAKER_PRICE, "charged more than once")
        until_line(first, "Ashfall", shout)
        first.shot("loudspeaker-sent")
        second.until_picture("chat_speaker_bg.png")
        until_line(second, "Ashfall", shout)
        second.shot("loudspeaker-heard")
        # The next shout takes one of the nine left, with no dialog.
        again = "再喊一次：八点见"
        zh.say(again)
        until_line(second, "Ashfall", again)
        self.assertFalse(shows_picture(first, "buy_checked.png"))
        self.assertEqual(first.state()["money2"], diamonds - 10 * LOUDSPEAKER_PRICE)
        vi.close_window()
        until_line(second, "Ashfall", again)
        second.shot("loudspeaker-strip")

        # The server goes away: lines go into the void, a purchase finds nobody and costs nothing, windows still
        # open and close, and both games end well.
        self.server.process.kill()
        self.server.process.wait()
        zh.choose("CHAT_WORLD_SEL")
        lost = "还有人在吗？"
        zh.say(lost)
        until_line(first, "Ashfall", lost)
        zh.close_window()
        first.send("wait 12")
        first.shot("server-gone")
        vi.open_window()
        vi.choose("CHAT_SPEAKER_SEL")
        vi.say("Alô? Có ai không?")
        second.until_picture("buy_checked.png")
        rook_diamonds = second.state()["money2"]
        second.tap("text", vi.words["CONTROL_OK"])
        second.send("wait 1")
        second.shot("purchase-unanswered")
        second.send("wait 35")
        self.assertFalse(shows_picture(second, "buy_checked.png"), "the purchase dialog hangs")
        self.assertEqual(second.state()["money2"], rook_diamonds, "a purchase without an answer cost something")
        vi.close_window()
        second.shot("server-gone")
        for chatter, at in ((zh, ashfall), (vi, rook)):
            self.assertEqual(chatter.player.state()["uid"], at["uid"])


if __name__ == "__main__":
    unittest.main()
