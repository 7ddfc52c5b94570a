"""Two players in the rankings: the list, the tabs, the leader's figure and their card."""

import unittest

from journey import Journey

SIZES = {"1136x640": (568, 320), "960x640": (480, 320)}


class Newcomers(Journey):
    def newcomer(self, size, nickname):
        x, y = SIZES[size]
        player = self.player("--size", size, "--channel", 2, name=nickname)
        player.register(nickname, x, y)
        player.until_text("Skip guide ›")
        player.tap("text", "Skip guide ›")
        player.send("wait 1")
        return player


class Social(Newcomers):
    def test_both_players_are_ranked_and_each_card_opens(self):
        for size, (x, y) in SIZES.items():
            with self.subTest(size=size):
                wide = size.split("x")[0]
                other = self.newcomer(size, "Rival" + wide)
                other.close()
                player = self.newcomer(size, "Gunner" + wide)
                player.tap("picture", "paihang_1.png")
                player.until_picture("top_panel_960.png")
                player.until_text("Rival" + wide)
                player.until_text("Gunner" + wide)
                player.send("wait 1")
                player.shot(f"rankings-{size}")
                player.tap("text", "Level")
                player.send("wait 1")
                player.shot(f"rankings-level-{size}")
                player.tap("picture", "cat_info_1.png")
                player.until_picture("role_tips.png")
                player.send("wait 1.2")
                player.shot(f"card-{size}")
                player.close()

    def test_a_friend_is_added_by_name_looked_at_and_removed(self):
        size = "1136x640"
        basil = self.newcomer(size, "Basil")
        basil.close()
        amber = self.newcomer(size, "Amber")
        amber.tap("picture", "friend_1.png")
        amber.until_picture("friend_bg.png")
        # The window waits for the chat server's list of friends online, at most 30 seconds.
        amber.send("wait 31")
        amber.shot("friends-empty")
        amber.tap("picture", "friend_bt_1.png")
        amber.until_picture("creat_select_num.png")
        amber.tap("picture", "creat_select_num.png")
        amber.send("type Bas il")
        amber.tap("text", "OK")
        amber.until_text("Nicknames cannot contain spaces.")
        amber.shot("friends-refused")
        amber.tap("text", "OK")
        amber.tap("picture", "close_1.png")
        amber.tap("picture", "friend_bt_1.png")
        amber.until_picture("creat_select_num.png")
        amber.tap("picture", "creat_select_num.png")
        amber.send("type Basil")
        amber.shot("friends-by-name")
        amber.tap("text", "OK")
        amber.until_text("Friend added!")
        amber.until_text("Basil")
        amber.send("wait 1")
        amber.shot("friends-added")

        amber.tap("text", "Basil")
        amber.until_text("Card")
        amber.shot("friends-actions")
        amber.tap("text", "Card")
        amber.until_picture("role_tips.png")
        amber.send("wait 1.2")
        amber.shot("friends-card")
        amber.tap("picture", "close_1.png")
        amber.send("wait 0.5")

        amber.tap("text", "Basil")
        amber.until_text("Remove")
        amber.tap("text", "Remove")
        amber.until_text("Remove this friend?")
        amber.shot("friends-remove")
        amber.tap("text", "OK")
        amber.send("wait 2")
        amber.shot("friends-removed")
        self.assertNotIn("Basil", [node.get("text") for node in amber.tree()])

    def test_the_friends_window_fits_the_narrow_screen(self):
        player = self.newcomer("960x640", "Cedar")
        player.tap("picture", "friend_1.png")
        player.until_picture("friend_bg.png")
        player.send("wait 1")
        player.shot("friends-960x640")

    def test_the_welcome_letter_pays_once_and_is_deleted(self):
        for size in ("1136x640", "960x640"):
            with self.subTest(size=size):
                player = self.newcomer(size, "Dahlia" + size.split("x")[0])
                coins = player.state()["money1"]
                player.tap("picture", "email_1.png")
                player.until_picture("email_txt_bg.png")
                player.until_text("Welcome to Quorvant!")
                player.until_text("X 1000")
                player.send("wait 1")
                player.shot(f"mail-{size}")
                player.tap("text", "Claim")
                player.until_text("Claimed!")
                player.send("wait 1")
                player.shot(f"mail-claimed-{size}")
                self.assertEqual(player.state()["money1"], coins + 1000)
                self.assertNotIn("X 1000", [node.get("text") for node in player.tree()])
                # A claimed letter goes without asking the server.
                player.tap("text", "Delete")
                player.until_text("Delete this mail? Its attachment is lost.")
                player.tap("text", "OK")
                player.send("wait 1")
                player.shot(f"mail-empty-{size}")
                self.assertNotIn("Welcome to Quorvant!", [node.get("text") for node in player.tree()])
                player.tap("picture", "close_1.png")
                player.send("wait 0.5")
                player.close()

    def test_the_login_gift_is_claimed_once_a_day(self):
        for size in ("1136x640", "960x640"):
            with self.subTest(size=size):
                player = self.newcomer(size, "Elder" + size.split("x")[0])
                coins = player.state()["money1"]
                player.tap("picture", "gift_1.png")
                player.until_picture("gift_contains.png")
                player.send("wait 0.5")
                player.shot(f"login-gift-{size}")
                player.tap("text", "Claim")
                player.until_picture("get_gift_bg.png")
                player.send("wait 0.5")
                player.shot(f"login-gift-contents-{size}")
                player.tap("text", "OK")
                player.until_picture("button_3_140_90.png")
                player.send("wait 0.5")
                player.shot(f"login-gift-claimed-{size}")
                self.assertEqual(player.state()["money1"], coins + 200)
                player.close()
                # A fresh login agrees: the gift is taken and the coins are kept.
                again = self.player("--size", size, "--channel", 2, name="Elder" + size.split("x")[0])
                x, y = SIZES[size]
                again.visit("LoginScene")
                again.until_picture("area_s_bg.png")
                again.send("wait 1")
                again.tap(x, y - 110)
                again.visit("Hall")
                self.assertEqual(again.state()["money1"], coins + 200)
                again.tap("picture", "gift_1.png")
                again.until_picture("button_3_140_90.png")
                again.close()

    def test_help_pages_and_a_gift_code_that_pays_once(self):
        for size in ("1136x640", "960x640"):
            with self.subTest(size=size):
                player = self.newcomer(size, "Flint" + size.split("x")[0])
                coins = player.state()["money1"]
                player.tap("picture", "gonggao_1-en.png")
                player.until_picture("notice_bg2.png")
                player.until_text("Recruit Week")
                player.tap("text", "Help")
                player.until_text("1. Aiming and firing")
                player.send("wait 0.5")
                player.shot(f"help-{size}")
                player.tap("text", "Gift code")
                player.until_picture("gift_input.png")
                player.tap("picture", "gift_input.png")
                player.send("type quorvant")
                player.tap("text", "Redeem")
                player.until_text("Gift claimed!")
                player.send("wait 0.5")
                player.shot(f"gift-code-{size}")
                self.assertEqual(player.state()["money1"], coins + 400)
                player.send("wait 3")
                player.tap("text", "Redeem")
                player.until_text("This gift can be claimed only once.")
                player.shot(f"gift-code-again-{size}")
                player.tap("text", "Help")
                player.until_text("1. Aiming and firing")
                player.close()

    def test_the_tasks_window_and_its_achievements(self):
        for size in ("1136x640", "960x640"):
            with self.subTest(size=size):
                player = self.newcomer(size, "Grove" + size.split("x")[0])
                player.tap("picture", "new_task_button_1.png")
                player.until_picture("task_panel_960.png")
                player.until_text("Tasks")
                player.send("wait 0.5")
                player.shot(f"tasks-{size}")
                player.tap("picture", "achie_choose_b_2.png")
                player.until_text("Achievements")
                player.send("wait 0.5")
                player.shot(f"achievements-{size}")
                player.tap("picture", "task_choose_b_2.png")
                player.until_text("Tasks")
                player.close()


if __name__ == "__main__":
    unittest.main()


class Activities(Newcomers):
    def test_the_activity_pages_open_first_and_a_reward_is_claimed_once(self):
        for size, (x, y) in SIZES.items():
            with self.subTest(size=size):
                player = self.newcomer(size, "Event" + size.split("x")[0])
                player.tap("picture", "gonggao_1-en.png")
                player.until_text("Recruit Week")
                player.send("wait 0.5")
                player.shot(f"activities-{size}")
                # The reward lies below the first description.
                player.send(f"drag {x} {y - 100} {x} {y + 100}")
                player.send("wait 1")
                player.shot(f"activities-scrolled-{size}")
                player.tap("text", "Claim")
                player.until_text("Gift claimed!")
                player.send("wait 0.5")
                player.shot(f"activities-claimed-{size}")
                player.close()


class LuckyDraw(Newcomers):
    # With this roll a fresh server's first pick wins a week of face 46 (a look), and its second a week of weapon 6.
    server_options = ("--seed", 11)
    WON = {"1136x640": ("7 days", "Looks", "eqs46.png"), "960x640": ("7 days", "Equipment", "eqs6.png")}

    def test_a_free_draw_deals_five_cards_and_the_picked_prize_reaches_the_bag(self):
        for size, (x, y) in SIZES.items():
            with self.subTest(size=size):
                player = self.newcomer(size, "Lucky" + size.split("x")[0])
                coins = player.state()["money1"]
                player.tap("picture", "luck_1.png")
                player.until_picture("luck_bg.png")
                player.until_text("3")
                player.send("wait 0.5")
                player.shot(f"luck-{size}")
                player.tap("picture", "button_1_154_72.png")
                player.until_text("2")
                player.send("wait 1.2")
                player.shot(f"luck-dealt-{size}")
                player.send("wait 2.5")
                player.shot(f"luck-gathered-{size}")
                player.send("wait 4")
                player.shot(f"luck-spread-{size}")
                count, tab, icon = self.WON[size]
                player.tap(x + 177, y - 80)
                player.send("wait 1")
                self.assertIn(count, [node.get("text") for node in player.tree()])
                player.shot(f"luck-picked-{size}")
                self.assertEqual(player.state()["money1"], coins, "a free draw costs nothing")
                player.send("wait 2")
                player.shot(f"luck-revealed-{size}")
                player.send("wait 4")
                player.shot(f"luck-again-{size}")
                player.tap("picture", "close_1.png")
                player.send("wait 0.5")
                player.tap("picture", "beibao_1.png")
                player.until_picture("bag_role_bg.png")
                player.send("wait 1")
                player.tap("text", tab)
                player.until_picture(icon)
                player.shot(f"luck-bag-{size}")
                player.tap("picture", "close_1.png")
                player.send("wait 0.5")

                # The draw has done today's "Lucky Day", which comes first in the tasks and pays once.
                player.tap("picture", "new_task_button_1.png")
                player.until_text("Lucky Day")
                player.until_text("Claim")
                player.send("wait 0.5")
                player.shot(f"luck-task-done-{size}")
                before = player.state()["money1"]
                player.tap("text", "Claim")
                player.until_text("You got 60 Exp, 100 gold")
                self.assertEqual(player.state()["money1"], before + 100)
                player.send("wait 1")
                player.shot(f"luck-task-claimed-{size}")
                player.close()
