"""The win-streak contest by touches: tickets, the sign-up and its dialogs, five battles won in a row, the streak, its
prize pack and the ranking after them, and the military rank panel of the team room."""

import unittest

import test_rooms
from journey import Journey, set_server_clock

SIZES = test_rooms.SIZES
ALREADY_RECEIVED = "You have already claimed that."



def node_with_text(player, text):
    return next((node for node in player.tree() if node.get("text") == text), None)


def near(node, x, y, slack=20):
    left, bottom, width, height = node["box"]
    return abs(left + width / 2 - x) < slack and abs(bottom + height / 2 - y) < slack


class Contest(Journey):
    newcomer = test_rooms.Rooms.newcomer

    def setUp(self):
        super().setUp()
        set_server_clock(self, 13)

    def log_in_again(self, name):
        x, y = SIZES["1136x640"]
        again = self.player("--size", "1136x640", name=name)
        # Its pictures follow the first game's.
        again.screens = 50
        again.visit("LoginScene")
        again.until_picture("area_s_bg.png")
        again.send("wait 1")
        again.tap(x, y - 110)
        again.visit("Hall")
        again.send("wait 1")
        if node_with_text(again, "Skip guide ›"):
            again.tap("text", "Skip guide ›")
            again.send("wait 1")
        return again

    def buy_tickets(self, player, size, count):
        """The shop's coins tab sells tickets among its items, further down the list."""
        x, y = SIZES[size]
        player.tap(x + 320, y + 35)
        player.until_picture("shop_bg_2.png")
        player.send("wait 1")
        player.tap(x - 120 + 110 * 4, y + 257)
        player.send("wait 1")
        # Its third sub-tab, items.
        player.tap(x + 148, y + 172)
        player.send("wait 1")
        top, bottom = y - 285 + 400, y - 285
        for _ in range(12):
            ticket = node_with_text(player, "Contest Ticket")
            if ticket and bottom + 40 < ticket["box"][1] < top - 60:
                break
            player.send(f"drag {x} {bottom + 60} {x} {bottom + 300}")
            player.send("wait 0.5")
        else:
            self.fail("the shop never showed the ticket")
        for _ in range(count):
            player.tap(x - 165 + 550, ticket["box"][1] + ticket["box"][3] / 2 - 10)
            player.until_picture("buy_eq_back.png")
            player.tap(x, y - 170)
            player.until_text("Purchase complete!")
            player.send("wait 3")
        player.tap(x + 430, y + 262)
        player.send("wait 1")

    def sign_up(self, player, size):
        x, y = SIZES[size]
        player.tap(x - 71, y + 29)
        player.until_picture("room_act_bg.png")
        player.send("wait 1")
        player.tap(x + 290, y - 170)
        player.visit("RoomSence")
        player.until_picture("room_baom_bg.png")
        player.send("wait 1")

    def best_streak(self, player, size):
        x, y = SIZES[size]
        shown = [node["text"] for node in player.tree() if node.get("text", "").isdigit() and near(node, x + 305, y - 30)]
        self.assertEqual(len(shown), 1, "one best streak under its heading")
        return int(shown[0])

    def test_five_contest_wins_raise_the_streak_and_the_ranking_and_earn_a_pack(self):
        ada = self.newcomer("AdaWins")
        bo = self.newcomer("BoLoses", "960x640")
        ax, ay = SIZES["1136x640"]
        bx, by = SIZES["960x640"]

        # Without a ticket the sign-up turns the player away.
        self.sign_up(ada, "1136x640")
        ada.shot("sign-up")
        self.assertEqual(self.best_streak(ada, "1136x640"), 0)
        ada.until_text("Noon round ends in")
        ada.tap(ax - 300, ay - 225)
        ada.until_text("You need a contest ticket.")
        ada.shot("no-ticket")
        ada.send("wait 3")

        # The ranking, the rules and the prizes of a player who has won nothing yet.
        ada.tap(ax - 85, ay - 225)
        ada.until_picture("room_baom_rank_bg.png")
        ada.until_text("BoLoses")
        ada.send("wait 1")
        ada.shot("ranking-before")
        ada.tap(ax + 290, ay + 240)
        ada.tap(ax + 115, ay - 225)
        ada.until_picture("room_rules.png")
        ada.shot("rules")
        ada.tap("picture", "close_1.png")
        ada.send("wait 0.5")
        ada.tap(ax + 305, ay - 150)
        ada.until_picture("dialog.png")
        ada.until_text("Prizes won")
        ada.shot("no-prizes")
        ada.tap("picture", "close_11.png")
        ada.send("wait 0.5")
        ada.tap(ax + 438, ay + 262)
        ada.visit("Hall")

        # The winner's ticket pays for a whole run; each of the loser's runs ends at once and takes a ticket.
        self.buy_tickets(ada, "1136x640", 1)
        self.buy_tickets(bo, "960x640", 5)
        for player, size in ((ada, "1136x640"), (bo, "960x640")):
            self.sign_up(player, size)
        bo.shot("sign-up-960")

        for battle in range(1, 6):
            for player, (x, y) in ((ada, (ax, ay)), (bo, (bx, by))):
                player.tap(x - 300, y - 225)
                player.until_picture("room_single_bg2.png")
                player.until_text("My streak")
                player.send("wait 1")
            if battle == 1:
                ada.shot("contest-room")
                bo.shot("contest-room-960")

            # Both look for a foe at once and meet; the loser walks out of the battle.
            ada.tap("picture", "roombattle_1-en.png")
            bo.tap("picture", "roombattle_1-en.png")
            ada.until_picture("room_matchin2.png")
            bo.until_picture("room_matchin2.png")
            for player in (ada, bo):
                player.visit("BattleScene")
            bo.send("wait 2")
            bo.tap("picture", "gn_close_1.png")
            bo.until_picture("dialog.png")
            bo.tap("text", "OK")
            bo.visit("RoomSence")
            bo.until_picture("room_baom_bg.png")

            # The winner is back at the sign-up, one win further.
            ada.visit("RoomSence")
            ada.until_picture("room_baom_bg.png")
            ada.send("wait 1")
            self.assertEqual(self.best_streak(ada, "1136x640"), battle)
            if battle == 1:
                ada.shot("after-the-win")

        # Five wins in a row earned the first pack, which is claimed once.
        ada.tap(ax + 305, ay - 150)
        ada.until_text("5 streak wins")
        ada.send("wait 0.5")
        ada.shot("a-prize")
        ada.tap("text", "5 streak wins")
        ada.until_text("The prize pack is in your bag!")
        ada.shot("prize-claimed")
        self.assertIsNone(node_with_text(ada, "5 streak wins"))
        ada.send("wait 3")
        ada.tap("picture", "close_11.png")
        ada.send("wait 0.5")

        # The streak list is kept until its next reload time; a new login reads the new one, which the winner leads.
        ada.close()
        ada = self.log_in_again("AdaWins")
        self.sign_up(ada, "1136x640")
        self.assertEqual(self.best_streak(ada, "1136x640"), 5)
        ada.tap(ax - 85, ay - 225)
        ada.until_picture("room_baom_rank_bg.png")
        ada.until_text("BoLoses")
        ada.send("wait 1")
        ada.shot("ranking-after")
        rows = {node["text"]: node for node in ada.tree() if node.get("text") in ("AdaWins", "BoLoses")}
        self.assertGreater(rows["AdaWins"]["box"][1], rows["BoLoses"]["box"][1], "the winner leads the list")
        leader = rows["AdaWins"]["box"]
        wins = [node for node in ada.tree() if node.get("text") == "5" and near(node, ax + 150, leader[1] + leader[3] / 2)]
        self.assertTrue(wins, "the leader has five wins")
        ada.tap(ax + 290, ay + 240)
        ada.send("wait 0.5")

        # The team room's ranking prizes button opens the military rank panel; its pay comes once a day.
        for player, size in ((ada, "1136x640"), (bo, "960x640")):
            x, y = SIZES[size]
            player.tap(x + 438, y + 262)
            player.visit("Hall")
            player.tap(x + 157, y - 89)
            player.until_picture("room_list_bg.png")
            player.send("wait 1")
            player.tap(x + 331, y + 127)
            player.visit("RoomSence")
            player.until_picture("room_double_bg.png")
            player.send("wait 1.5")
            player.shot("team-room")
            before = player.state()["money1"]
            player.tap("text", "Rank prizes")
            player.until_picture("militaryrank_k.png")
            player.send("wait 0.5")
            player.shot("military-rank")
            # A rookie's pay is nothing yet, but it is collected like any other, once a day.
            player.tap("text", "Collect pay")
            player.until_text("You got 0 gold, 0 diamonds")
            player.send("wait 0.5")
            player.shot("pay-collected")
            self.assertEqual(player.state()["money1"], before)
            # The button is off now: touching it asks nothing and says nothing.
            player.send("wait 3")
            player.tap("text", "Collect pay")
            player.send("wait 1")
            shown = [node.get("text") for node in player.tree()]
            self.assertNotIn("You got 0 gold, 0 diamonds", shown)
            self.assertNotIn(ALREADY_RECEIVED, shown)


if __name__ == "__main__":
    unittest.main()
