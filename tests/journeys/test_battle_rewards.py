"""A campaign battle won by touches completes two tasks and reaches an achievement; the task's reward is claimed once,
and the game's record after it is what a fresh login gives."""

import unittest

import test_campaign
from journey import Journey
from social import (SIZES, assert_fresh_login_agrees, claim_welcome_letter, newcomer, record, texts, until_gone,
                    until_shown)

PIGGY_BANK, PIGGY_BANK_COINS = 9, 2000
REPORTING_IN, ROLL_CALL, PUMPKIN_PATCH, VICTOR_I, VICTOR_II = 1, 75, 2, 40, 41


class BattleRewards(Journey):
    poll = test_campaign.Campaign.poll
    maxDiff = None

    def open_tasks(self, player):
        player.tap("picture", "new_task_button_1.png")
        player.until_picture("task_panel_960.png")
        player.send("wait 0.5")

    def close_tasks(self, player):
        # The window's close button, not one of a window beneath it.
        close = max((node for node in player.tree() if node.get("picture") == "close_1.png"),
                    key=lambda node: node["depth"])
        player.tap(close["box"][0] + close["box"][2] / 2, close["box"][1] + close["box"][3] / 2)
        player.send("wait 0.5")

    def claim_task(self, player, name, toast):
        """Selects the task by its name and claims it; afterwards it is listed no more and no claim is offered."""
        player.tap("text", name)
        player.until_text("Claim")
        player.tap("text", "Claim")
        until_shown(player, toast)
        # Nodes come in drawing order: the toast must be drawn over the window, not under its panels.
        nodes = player.tree()
        shown = max(index for index, node in enumerate(nodes) if toast in node.get("text", ""))
        panels = [index for index, node in enumerate(nodes) if node.get("picture", "").startswith("task_")]
        self.assertGreater(shown, max(panels), "the claim's toast is hidden under the tasks window")
        player.send("wait 0.5")
        until_gone(player, name)

    def win_the_first_stage(self, player):
        x, y = SIZES[player.size]
        test_campaign.Campaign.open_the_map(self, player, x, y)
        test_campaign.Campaign.start_the_first_stage(self, player, y)
        test_campaign.Campaign.play_until_the_card(self, player)
        player.send("wait 1")
        player.shot("won")
        self.assertIn("pve_b_win-en.png", [node.get("picture") for node in player.tree()])
        card = next(node for node in player.tree() if node.get("picture") == "pve_game_over_bg.png")
        player.tap(card["box"][0] + card["box"][2] / 2, card["box"][1] + card["box"][3] / 2)
        player.visit("Hall")
        player.send("wait 1")

    def test_a_won_battle_completes_tasks_and_an_achievement_whose_rewards_come_once(self):
        player = newcomer(self, "Victor", "960x640")

        # Just short of the coins of the achievement: the welcome letter, the login gift and the two tasks done on
        # arrival, the first of which opens the tasks that battles complete.
        claim_welcome_letter(player)
        player.tap("picture", "close_1.png")
        player.send("wait 0.5")
        player.tap("picture", "gift_1.png")
        player.until_picture("gift_contains.png")
        player.tap("text", "Claim")
        player.until_picture("get_gift_bg.png")
        player.tap("text", "OK")
        player.until_picture("button_3_140_90.png")
        player.tap("picture", "set_close.png")
        player.send("wait 0.5")
        self.open_tasks(player)
        self.claim_task(player, "Reporting In", "You got 50 Exp, 100 gold")
        self.claim_task(player, "Roll Call", "You got 50 Exp, 100 gold")
        player.until_text("Victor I")
        player.until_text("Pumpkin Patch")
        player.shot("tasks-before")
        self.close_tasks(player)
        before = record(player)
        self.assertLess(before["money1"], PIGGY_BANK_COINS)
        self.assertNotIn(str(PIGGY_BANK), before["achievements"])
        self.assertEqual(before["tasks"].get(str(VICTOR_I)), 0, "the task waits for a win")

        self.win_the_first_stage(player)
        after = record(player)
        self.assertGreaterEqual(after["money1"], PIGGY_BANK_COINS)
        self.assertIn(str(PIGGY_BANK), after["achievements"], "the battle reached no achievement")
        self.assertEqual(after["achieveNum"], before["achieveNum"] + 1)
        self.assertEqual(after["tasks"].get(str(VICTOR_I)), 2, "a won battle leaves the task undone")
        self.assertEqual(after["tasks"].get(str(PUMPKIN_PATCH)), 2, "a won stage leaves the task undone")
        player = assert_fresh_login_agrees(self, player, "the battle")

        # The task's reward comes once: claimed, the task goes and its follow-up comes; the coins and experience
        # grow by the reward once.
        self.open_tasks(player)
        player.until_text("Victor I")
        player.shot("tasks-done")
        coins = player.state()["money1"]
        self.claim_task(player, "Victor I", "You got 160 Exp, 140 gold")
        player.until_text("Victor II")
        player.shot("task-claimed")
        claimed = record(player)
        self.assertEqual(claimed["money1"], coins + 140)
        self.assertNotIn(str(VICTOR_I), claimed["tasks"])
        self.assertEqual(claimed["tasks"].get(str(VICTOR_II)), 0)

        # The achievement tab shows the wealth achievement reached.
        player.tap("picture", "achie_choose_b_2.png")
        player.until_text("Achievements")
        player.tap("text", "Wealth")
        player.until_text("Piggy Bank")
        player.send("wait 0.5")
        player.shot("achievement-reached")
        self.assertIn("achiev_completed-en.png", [node.get("picture") for node in player.tree()])
        self.close_tasks(player)
        player = assert_fresh_login_agrees(self, player, "the claim")
        self.open_tasks(player)
        self.assertNotIn("Victor I", texts(player), "a claimed task is offered again")
        self.assertEqual(record(player)["achievePoint"], claimed["achievePoint"])


if __name__ == "__main__":
    unittest.main()
