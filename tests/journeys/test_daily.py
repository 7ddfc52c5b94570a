"""What comes once a day comes back after 03:00 server time, in the running game and at a fresh login: the login
gift, the free lucky draws and the daily tasks; an activity's gift and a gift code, claimed once, do not."""

import unittest

from journey import Journey, JourneyError
from social import (SIZES, assert_fresh_login_agrees, newcomer, record, set_server_clock, texts, until_gone,
                    until_shown)

ROLL_CALL, LUCKY_DAY = 75, 83
FREE_DRAWS = 3


class Daily(Journey):
    # The lucky draw deals from the server's own dice.
    server_options = ("--seed", 11)
    maxDiff = None

    def setUp(self):
        super().setUp()
        # Well before the game day turns, however slowly the players register.
        set_server_clock(self, 2, 50)

    def close_top_window(self, player, picture="close_1.png"):
        close = max((node for node in player.tree() if node.get("picture") == picture), key=lambda node: node["depth"])
        player.tap(close["box"][0] + close["box"][2] / 2, close["box"][1] + close["box"][3] / 2)
        player.send("wait 0.5")

    def claim_login_gift(self, player):
        coins = player.state()["money1"]
        player.tap("picture", "gift_1.png")
        player.until_picture("gift_contains.png")
        player.send("wait 0.5")
        self.assertIn("button_1_140_90.png", [node.get("picture") for node in player.tree()], "no gift to claim")
        player.tap("text", "Claim")
        player.until_picture("get_gift_bg.png")
        player.tap("text", "OK")
        player.until_picture("button_3_140_90.png")
        self.assertEqual(player.state()["money1"], coins + 200)
        player.tap("picture", "set_close.png")
        player.send("wait 0.5")

    def free_draw(self, player):
        x, y = SIZES[player.size]
        player.tap("picture", "luck_1.png")
        player.until_picture("luck_bg.png")
        player.until_text(str(FREE_DRAWS))
        player.send("wait 0.5")
        player.tap("picture", "button_1_154_72.png")
        player.until_text(str(FREE_DRAWS - 1))
        # Dealt, gathered and spread out: then a card may be picked, and its prize and the others are shown.
        player.send("wait 8")
        player.tap(x + 177, y - 80)
        player.send("wait 7")
        player.tap("picture", "close_1.png")
        player.send("wait 0.5")

    def claim_tasks(self, player, *names):
        player.tap("picture", "new_task_button_1.png")
        player.until_picture("task_panel_960.png")
        for name in names:
            player.until_text(name)
            player.tap("text", name)
            player.until_text("Claim")
            player.tap("text", "Claim")
            until_shown(player, "You got")
            until_gone(player, name)
            player.send("wait 3")
        self.close_top_window(player)

    def activity(self, player, claimable):
        x, y = SIZES[player.size]
        player.tap("picture", "gonggao_1-en.png")
        player.until_text("Recruit Week")
        player.send("wait 0.5")
        player.send(f"drag {x} {y - 100} {x} {y + 100}")
        player.send("wait 1")
        claim = next(node for node in player.tree() if node.get("text") == "Claim")
        middle = claim["box"][1] + claim["box"][3] / 2
        button = [node.get("picture") for node in player.tree() if node.get("picture", "").startswith("room_join_")
                  and node["box"][1] < middle < node["box"][1] + node["box"][3]]
        # A claimed gift's button is disabled, and shows so.
        self.assertEqual(button, ["room_join_1.png" if claimable else "room_join_2.png"])
        player.tap("text", "Claim")
        player.send("wait 1")
        if claimable:
            player.until_text("Gift claimed!")
        else:
            self.assertNotIn("Gift claimed!", texts(player), "an activity's gift is given twice")
            player.shot("activity-taken")
        player.send("wait 3")
        self.close_top_window(player)

    def gift_code(self, player, message):
        player.tap("picture", "gonggao_1-en.png")
        player.until_text("Recruit Week")
        player.send("wait 0.5")
        player.tap("text", "Gift code")
        player.until_picture("gift_input.png")
        player.tap("picture", "gift_input.png")
        player.send("type quorvant")
        player.tap("text", "Redeem")
        until_shown(player, message)
        player.send("wait 3")
        self.close_top_window(player)

    def test_the_daily_gifts_draws_and_tasks_come_back_after_three_oclock(self):
        player = newcomer(self, "Daybreak")

        # Everything that today offers once, taken.
        self.claim_login_gift(player)
        self.free_draw(player)
        self.claim_tasks(player, "Roll Call", "Lucky Day")
        self.activity(player, claimable=True)
        self.gift_code(player, "Gift claimed!")
        taken = record(player)
        self.assertEqual((taken["loginGift"], taken["freeDrawsUsed"]), (1, 1))
        for task in (ROLL_CALL, LUCKY_DAY):
            self.assertNotIn(str(task), taken["tasks"])
        self.assertEqual(len(taken["activities"]), 1)
        # The next login's lobby schedules its daily reload half a minute ahead.
        set_server_clock(self, 2, 59, 30)
        player = assert_fresh_login_agrees(self, player, "the day's claims")

        # The server's day turns; the game's own daily reload, due at 03:00 of its clock, brings the new day.
        set_server_clock(self, 3, 0, 30)
        for _ in range(100):
            if record(player)["loginGift"] == 0:
                break
            player.send("wait 5")
        else:
            raise JourneyError("the game never reloaded the day")
        turned = record(player)
        self.assertEqual(turned["freeDrawsUsed"], 0)
        self.assertEqual(turned["tasks"].get(str(ROLL_CALL)), 2, "a daily task done by logging in is not done again")
        self.assertEqual(turned["tasks"].get(str(LUCKY_DAY)), 0)
        self.assertEqual(turned["activities"], taken["activities"], "an activity's gift came back")
        player.shot("new-day")

        # By touches: each is offered, and taken, once more; the activity's gift is not.
        self.claim_login_gift(player)
        self.free_draw(player)
        self.claim_tasks(player, "Roll Call", "Lucky Day")
        self.activity(player, claimable=False)
        self.gift_code(player, "This gift can be claimed only once.")
        player = assert_fresh_login_agrees(self, player, "the new day's claims")
        again = record(player)
        self.assertEqual((again["loginGift"], again["freeDrawsUsed"]), (1, 1))


if __name__ == "__main__":
    unittest.main()
