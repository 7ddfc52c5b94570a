"""Two players on one server, each in a game of their own: each looks at the other's card, one adds the other, both
see each other online and the added one sees a fan, they whisper, the friend is removed; the rankings list both in
the right order; and a fresh login gives back what each game kept."""

import unittest

from journey import Journey
from social import (add_friend_by_name, assert_fresh_login_agrees, claim_welcome_letter, friends_tab, newcomer,
                    open_friends, texts, until_gone, until_shown, wait_for_overlay)


def row_of(player, nickname):
    """The ranking row that holds a nickname: the texts level with it, left to right."""
    nodes = [node for node in player.tree() if "text" in node]
    for name in (node for node in nodes if node["text"] == nickname):
        middle = name["box"][1] + name["box"][3] / 2
        level = [node for node in nodes if abs(node["box"][1] + node["box"][3] / 2 - middle) < 12]
        row = [node["text"] for node in sorted(level, key=lambda node: node["box"][0])]
        if len(row) == 3 and row[0].isdigit():
            return row
    raise AssertionError(f"{player.name}: no ranking row for {nickname}")


class TwoFriends(Journey):
    def card_shows(self, player, nickname):
        player.until_picture("role_tips.png")
        player.send("wait 1.2")
        self.assertIn(nickname, texts(player), "the card is someone else's")
        player.shot("card-of-" + nickname)
        player.tap("picture", "close_1.png")
        player.send("wait 0.5")
        self.assertNotIn("role_tips.png", [node.get("picture") for node in player.tree()])

    def test_two_players_befriend_see_each_other_whisper_and_part(self):
        ada = newcomer(self, "AdaPair")
        bo = newcomer(self, "BoPair", "960x640")
        ada.uid, bo.uid = ada.state()["uid"], bo.state()["uid"]

        # Ada claims her welcome letter: she is the richer of the two.
        claim_welcome_letter(ada)
        ada.tap("picture", "close_1.png")
        ada.send("wait 0.5")

        # Ada's friends window: nobody yet; the online tab lists Bo, whose card opens from there.
        open_friends(ada)
        self.assertNotIn("BoPair", texts(ada))
        friends_tab(ada, "Online")
        ada.until_text("BoPair")
        ada.shot("online-tab")
        ada.tap("text", "BoPair")
        ada.until_text("Card")
        ada.tap("text", "Card")
        self.card_shows(ada, "BoPair")

        # Ada adds Bo by name; he is in her list, online, so he comes first.
        add_friend_by_name(ada, "BoPair")
        ada.until_text("Friend added!")
        ada.until_text("BoPair")
        ada.send("wait 1")
        ada.shot("friend-added")
        self.assertIn("LV:1", texts(ada), "the friend's row lacks the level that the card gave it")

        # Bo hears of his new fan at once: the fans tab lists Ada, and so does the online tab.
        bo.send("wait 1")
        open_friends(bo)
        self.assertNotIn("AdaPair", texts(bo), "Bo has no friends of his own yet")
        friends_tab(bo, "Fans")
        bo.until_text("AdaPair")
        bo.shot("fans-tab")
        friends_tab(bo, "Online")
        bo.until_text("AdaPair")
        # Bo looks at Ada's card from the fans tab.
        friends_tab(bo, "Fans")
        bo.until_text("AdaPair")
        bo.tap("text", "AdaPair")
        bo.until_text("Card")
        bo.shot("fan-actions")
        self.assertIn("Add", texts(bo), "a fan can be added as a friend")
        bo.tap("text", "Card")
        self.card_shows(bo, "AdaPair")
        bo.tap("picture", "close_1.png")
        bo.send("wait 0.5")

        # Ada whispers to Bo from her friends list: the chat window opens on a whisper to him.
        ada.tap("text", "BoPair")
        ada.until_text("Whisper")
        ada.tap("text", "Whisper")
        ada.until_picture("chat_big_bg.png")
        ada.send("wait 0.5")
        self.assertTrue(any("[BoPair]" in text for text in texts(ada)), "the whisper has no addressee")
        ada.tap("picture", "chat_big_input.png")
        whisper = "Meet me in room 3"
        ada.send("type " + whisper)
        ada.tap("picture", "chat_big_send.png")
        ada.shot("whisper-sent")
        # The strip breaks a line into rows.
        until_shown(bo, "[AdaPair]")
        rows = sorted((node for node in bo.tree() if "text" in node), key=lambda node: (-node["box"][1], node["box"][0]))
        self.assertIn("[AdaPair] whispers：" + whisper, "".join(node["text"] for node in rows))
        bo.shot("whisper-heard")
        ada.tap("picture", "chat_close.png")
        ada.send("wait 0.5")

        # Ada removes Bo: the row goes, and Bo keeps his fan no longer.
        open_friends(ada)
        ada.until_text("BoPair")
        ada.tap("text", "BoPair")
        ada.until_text("Remove")
        ada.tap("text", "Remove")
        ada.until_text("Remove this friend?")
        ada.tap("text", "OK")
        until_gone(ada, "BoPair")
        ada.shot("friend-removed")

        # Both are ranked; by wealth Ada, with her letter's coins, leads Bo.
        bo.tap("picture", "paihang_1.png")
        bo.until_picture("top_panel_960.png")
        wait_for_overlay(bo)
        bo.tap("text", "Gold")
        bo.send("wait 0.5")
        wait_for_overlay(bo)
        self.assertEqual(texts(bo).count("Gold"), 2, "the column does not name the wealth")
        bo.until_text("AdaPair")
        bo.until_text("BoPair")
        bo.send("wait 1")
        bo.shot("rankings-wealth")
        rows = {name: row_of(bo, name) for name in ("AdaPair", "BoPair")}
        ada_coins, bo_coins = ada.state()["money1"], bo.state()["money1"]
        self.assertEqual(rows["AdaPair"][0], "1")
        self.assertEqual(rows["AdaPair"][-1], str(ada_coins))
        self.assertEqual(rows["BoPair"][0], "2")
        self.assertEqual(rows["BoPair"][-1], str(bo_coins))
        self.assertGreater(ada_coins, bo_coins)

        # When Bo has gone, Ada's online tab no longer lists him.
        # The fans list only grows while a game runs; the next login's has lost Ada.
        bo = assert_fresh_login_agrees(self, bo, "the friends window and the rankings")
        open_friends(bo)
        friends_tab(bo, "Fans")
        self.assertNotIn("AdaPair", texts(bo), "a removed friend still shows as a fan")
        bo.shot("fans-after-removal")
        bo.close()
        open_friends(ada)
        for _ in range(20):
            friends_tab(ada, "Online")
            if "BoPair" not in texts(ada):
                break
            ada.send("wait 0.5")
        else:
            self.fail("a player who left still shows online")
        ada.shot("online-after-leaving")
        ada.tap("picture", "close_1.png")
        ada.send("wait 0.5")
        assert_fresh_login_agrees(self, ada, "a friend added and removed")


if __name__ == "__main__":
    unittest.main()
