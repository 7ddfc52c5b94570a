"""The social windows when things go wrong: a server that has gone, one that never answers, its refusals, empty
lists and the longest names. Each window says what happened where it should, books nothing, and stays usable."""

import os
import signal
import threading
import unittest

from journey import Journey, JourneyError
from social import (SIZES, add_friend_by_name, assert_on_top, claim_welcome_letter, friends_tab, newcomer, open_friends,
                    pictures, record, texts, until_shown)

UNREACHABLE = "The server cannot be reached."


class ServerGone(Journey):
    maxDiff = None

    def topmost_close(self, player):
        """The close button of the window in front (the login gift's has a picture of its own)."""
        close = max((node for node in player.tree() if node.get("picture") in ("close_1.png", "set_close.png")),
                    key=lambda node: node["depth"])
        player.tap(close["box"][0] + close["box"][2] / 2, close["box"][1] + close["box"][3] / 2)
        player.send("wait 0.5")

    def test_each_social_request_says_the_server_cannot_be_reached_and_books_nothing(self):
        player = newcomer(self, "Stranded")
        x, y = SIZES[player.size]
        # The activities and the rankings are kept from a first look while the server is there.
        player.tap("picture", "gonggao_1-en.png")
        player.until_text("Recruit Week")
        self.topmost_close(player)
        player.tap("picture", "paihang_1.png")
        player.until_text("Stranded")
        player.send("wait 1")
        self.topmost_close(player)
        before = record(player)

        self.server.process.kill()
        self.server.process.wait()

        def mail():
            player.tap("picture", "email_1.png")
            player.until_text("X 1000")
            player.tap("text", "Claim")
            return "email_txt_bg.png", lambda: self.assertIn("X 1000", texts(player), "the attachment went")

        def task():
            player.tap("picture", "new_task_button_1.png")
            player.until_text("Roll Call")
            player.tap("text", "Roll Call")
            player.until_text("Claim")
            player.tap("text", "Claim")
            return "task_panel_960.png", lambda: self.assertIn("Roll Call", texts(player), "the task went")

        def login_gift():
            player.tap("picture", "gift_1.png")
            player.until_picture("gift_contains.png")
            player.tap("text", "Claim")
            player.until_picture("get_gift_bg.png")
            player.tap("text", "OK")
            # The gift dialog stays for another try; its close leads back to the window.
            return "get_gift_bg.png", lambda: self.topmost_close(player)

        def gift_code():
            player.tap("picture", "gonggao_1-en.png")
            player.until_text("Gift code")
            player.tap("text", "Gift code")
            player.until_picture("gift_input.png")
            player.tap("picture", "gift_input.png")
            player.send("type quorvant")
            player.tap("text", "Redeem")
            return "notice_bg2.png", lambda: self.assertIn("quorvant", texts(player), "the code went from the field")

        def activity():
            player.tap("picture", "gonggao_1-en.png")
            player.until_text("Recruit Week")
            player.send(f"drag {x} {y - 100} {x} {y + 100}")
            player.send("wait 1")
            player.tap("text", "Claim")
            return "notice_bg2.png", lambda: None

        def lucky_draw():
            player.tap("picture", "luck_1.png")
            player.until_picture("luck_bg.png")
            player.until_text("3")
            player.tap("picture", "button_1_154_72.png")

            def again():
                # The draw buttons are back and no free draw was spent.
                self.assertIn("button_1_154_72.png", pictures(player))
                self.assertIn("3", texts(player))
            return "luck_bg.png", again

        def add_friend():
            player.tap("picture", "friend_1.png")
            player.until_picture("friend_bg.png")
            player.send("wait 31")
            player.tap("picture", "friend_bt_1.png")
            player.until_picture("creat_select_num.png")
            player.tap("picture", "creat_select_num.png")
            player.send("type Nobody")
            player.tap("text", "OK")
            return "friend_bg.png", lambda: self.topmost_close(player)

        def card():
            player.tap("picture", "paihang_1.png")
            player.until_text("Stranded")
            player.tap("picture", "cat_info_1.png")
            player.send("wait 1")
            # The own card was fetched while the server was there; another look asks nothing.
            player.until_picture("role_tips.png")
            return "top_panel_960.png", lambda: self.topmost_close(player)

        rows = [("mail", mail, UNREACHABLE), ("task", task, UNREACHABLE), ("login gift", login_gift, UNREACHABLE),
                ("gift code", gift_code, UNREACHABLE), ("activity", activity, UNREACHABLE),
                ("lucky draw", lucky_draw, UNREACHABLE), ("friend", add_friend, UNREACHABLE), ("card", card, None)]
        for name, act, message in rows:
            with self.subTest(window=name):
                window, still_usable = act()
                if message:
                    until_shown(player, message)
                    assert_on_top(player, message)
                    player.shot(name.replace(" ", "-"))
                    player.send("wait 3.5")
                self.assertIn(window, pictures(player), "the window went")
                self.assertNotIn("Progress", player.state()["windows"], "a busy overlay stays")
                still_usable()
                for _ in range(4):
                    if {"task_panel_960.png", "luck_bg.png", "email_txt_bg.png", "notice_bg2.png", "friend_bg.png",
                            "gift_contains.png", "top_panel_960.png"}.isdisjoint(pictures(player)):
                        break
                    self.topmost_close(player)
                else:
                    raise JourneyError(f"the {name} window does not close")
                self.assertEqual(player.state()["scene"], "Hall")
        self.assertEqual(record(player), before, "something was booked without the server")



def inside(inner, outer, slack=2):
    left, bottom, width, height = inner["box"]
    o_left, o_bottom, o_width, o_height = outer["box"]
    return (o_left - slack <= left and left + width <= o_left + o_width + slack and o_bottom - slack <= bottom
            and bottom + height <= o_bottom + o_height + slack)


class RefusedEmptyAndLong(Journey):
    # The longest names that registration takes, of the widest letters.
    WIDE, HAN = "WWWWWWWWWWWW", "MMMMMMMMMMMM"

    def assert_fits(self, player, text, row_picture):
        """Each node showing the text lies inside the row picture under its middle."""
        nodes = player.tree()
        shown = [node for node in nodes if node.get("text") == text]
        self.assertTrue(shown, f"{text} is not shown")
        for node in shown:
            left, bottom, width, height = node["box"]
            x, y = left + width / 2, bottom + height / 2
            rows = [row for row in nodes if row.get("picture") == row_picture and inside({"box": [x, y, 0, 0]}, row, 0)]
            if rows:
                self.assertTrue(inside(node, rows[0]), f"{text} runs out of its {row_picture}: {node['box']}")

    def add(self, player, nickname):
        add_friend_by_name(player, nickname)
        player.send("wait 1")

    def test_refusals_empty_lists_and_the_longest_names_leave_usable_windows(self):
        wide = newcomer(self, self.WIDE)
        han = newcomer(self, self.HAN, "960x640")

        # No friends or fans yet: those lists are empty, and the window still works; the other player is online.
        open_friends(han)
        for tab in ("Friends", "Fans"):
            friends_tab(han, tab)
            self.assertNotIn("LV:1", texts(han), f"the {tab} tab lists someone")
        friends_tab(han, "Online")
        han.until_text(self.WIDE)
        han.shot("online-long-name")
        self.assert_fits(han, self.WIDE, "friend_list.png")

        # Refusals by the server, each on top of the dialog, which keeps the name for another try.
        for nickname, message in (("Nobody", "That player could not be found."),
                                  (self.HAN, "You cannot add yourself.")):
            with self.subTest(nickname=nickname):
                self.add(han, nickname)
                until_shown(han, message)
                assert_on_top(han, message)
                han.shot("refused-" + ("self" if nickname == self.HAN else nickname))
                # The field shows as much of the name as its frame holds.
                nodes = han.tree()
                frame = next(node for node in nodes if node.get("picture") == "creat_select_num.png")
                typed = [node["text"] for node in nodes if "text" in node and inside(node, frame)]
                self.assertTrue(typed and typed[0] in nickname, f"the dialog lost the name: {typed}")
                han.send("wait 3.5")
                close = max((node for node in han.tree() if node.get("picture") == "close_1.png"),
                            key=lambda node: node["depth"])
                han.tap(close["box"][0] + close["box"][2] / 2, close["box"][1] + close["box"][3] / 2)
                han.send("wait 0.5")
                self.assertNotIn("creat_select_num.png", pictures(han), "the dialog does not close")
        self.add(han, self.WIDE)
        until_shown(han, "Friend added!")
        han.until_text(self.WIDE)
        han.send("wait 3")
        han.shot("friend-long-name")
        self.assert_fits(han, self.WIDE, "friend_list.png")
        self.add(han, self.WIDE)
        until_shown(han, "You are already friends.")
        assert_on_top(han, "You are already friends.")
        han.send("wait 3.5")
        han.tap("picture", "close_1.png")
        han.send("wait 0.5")

        # The long names in the rankings and on the card.
        wide.tap("picture", "paihang_1.png")
        wide.until_picture("top_panel_960.png")
        wide.until_text(self.HAN)
        wide.send("wait 1")
        wide.shot("rankings-long-names")
        for name in (self.WIDE, self.HAN):
            self.assert_fits(wide, name, "top_label.png")
        wide.tap("picture", "cat_info_1.png")
        wide.until_picture("role_tips.png")
        wide.send("wait 1.2")
        wide.shot("card-long-name")
        # On the card the name stands on one line between the badge and the close button.
        nodes = wide.tree()
        card = next(node for node in nodes if node.get("picture") == "role_tips.png")
        name = [node for node in nodes if node.get("text") == self.WIDE and inside(node, card)][-1]
        badge = next(node for node in nodes if node.get("picture", "").startswith("militaryrank_green_b"))
        self.assertGreaterEqual(name["box"][0], badge["box"][0] + badge["box"][2], "the name runs into the badge")
        self.assertLess(name["box"][3], 45, "the name takes two lines")

        # A gift code that does not exist.
        # The card, the rankings, the friends window.
        for player in (wide, wide, han):
            player.tap("picture", "close_1.png")
            player.send("wait 0.5")
        for player in (wide, han):
            self.assertEqual(player.state()["windows"], [])
        han.tap("picture", "gonggao_1-en.png")
        # The activities come first, under a busy overlay while they download.
        han.until_text("Recruit Week")
        han.send("wait 0.5")
        han.tap("text", "Gift code")
        han.until_picture("gift_input.png")
        han.tap("picture", "gift_input.png")
        han.send("type NOSUCHCODE")
        han.tap("text", "Redeem")
        until_shown(han, "That gift code does not exist.")
        assert_on_top(han, "That gift code does not exist.")
        han.shot("no-such-code")
        self.assertIn("NOSUCHCODE", texts(han))

        # The mail window emptied: no letter, nothing to claim, and deleting all does nothing.
        claim_welcome_letter(wide)
        wide.tap("text", "Delete")
        wide.until_text("Delete this mail? Its attachment is lost.")
        wide.tap("text", "OK")
        wide.send("wait 1")
        wide.tap("text", "Delete all")
        wide.send("wait 1")
        shown = texts(wide)
        self.assertNotIn("Claim", shown)
        self.assertNotIn("Delete this mail? Its attachment is lost.", shown)
        wide.shot("mail-empty")
        wide.tap("picture", "close_1.png")
        wide.send("wait 0.5")
        self.assertEqual(wide.state()["scene"], "Hall")
        self.assertEqual(wide.state()["windows"], [])



TOO_LONG = "The server took too long to answer."


class ServerSilent(Journey):
    """The server takes the requests and never answers: each window gives up on its own, says so where its Part
    has it say something, and books nothing. The windows are played side by side, one player each, since each waits
    out its own time-out in real time."""

    def test_each_window_outlives_a_request_that_is_never_answered(self):
        def login_gift(player):
            player.tap("picture", "gift_1.png")
            player.until_picture("gift_contains.png")
            player.tap("text", "Claim")
            player.until_picture("get_gift_bg.png")
            player.tap("text", "OK")
            until_shown(player, TOO_LONG, real_seconds=60)
            assert_on_top(player, TOO_LONG)
            # The gift dialog stays for another try.
            return "get_gift_bg.png"

        def lucky_draw(player):
            player.tap("picture", "luck_1.png")
            player.until_picture("luck_bg.png")
            player.until_text("3")
            player.tap("picture", "button_1_154_72.png")
            wait_out_the_overlay(player)
            # The draw buttons are back and no free draw was spent.
            self.assertIn("button_1_154_72.png", pictures(player))
            self.assertIn("3", texts(player))
            return "luck_bg.png"

        def mail(player):
            player.tap("picture", "email_1.png")
            player.until_text("X 1000")
            player.tap("text", "Claim")
            wait_out_the_overlay(player)
            self.assertIn("X 1000", texts(player), "the attachment went")
            return "email_txt_bg.png"

        def activity(player):
            x, y = SIZES[player.size]
            player.tap("picture", "gonggao_1-en.png")
            player.until_text("Recruit Week")
            player.send(f"drag {x} {y - 100} {x} {y + 100}")
            player.send("wait 1")
            player.tap("text", "Claim")
            until_shown(player, TOO_LONG, real_seconds=60)
            assert_on_top(player, TOO_LONG)
            return "notice_bg2.png"

        def wait_out_the_overlay(player):
            player.send("wait 1")
            self.assertIn("Progress", player.state()["windows"], "the request went unseen")
            for _ in range(80):
                if "Progress" not in player.state()["windows"]:
                    return
                player.send("wait 0.5")
            raise JourneyError(f"{player.name}: the busy overlay stays")

        rows = {"Gift": login_gift, "Luck": lucky_draw, "Mail": mail, "Event": activity}
        players = {name: newcomer(self, name + "Wait") for name in rows}
        # The activities are kept from a first look while the server still answers.
        player = players["Event"]
        player.tap("picture", "gonggao_1-en.png")
        player.until_text("Recruit Week")
        player.tap("picture", "close_1.png")
        player.send("wait 0.5")
        before = {name: record(player) for name, player in players.items()}

        failures = {}

        def play(name):
            player = players[name]
            try:
                window = rows[name](player)
                player.shot("gave-up")
                self.assertIn(window, pictures(player), "the window went")
                self.assertNotIn("Progress", player.state()["windows"], "a busy overlay stays")
                for _ in range(3):
                    if window not in pictures(player) and "gift_contains.png" not in pictures(player):
                        break
                    close = max((node for node in player.tree()
                                 if node.get("picture") in ("close_1.png", "set_close.png")),
                                key=lambda node: node["depth"])
                    player.tap(close["box"][0] + close["box"][2] / 2, close["box"][1] + close["box"][3] / 2)
                    player.send("wait 0.5")
                self.assertEqual(player.state()["windows"], [], "a window does not close")
                self.assertEqual(record(player), before[name], "something was booked without an answer")
            except Exception as error:  # noqa: BLE001 - reported below, per window
                failures[name] = error

        os.kill(self.server.process.pid, signal.SIGSTOP)
        try:
            threads = [threading.Thread(target=play, args=(name,)) for name in rows]
            for thread in threads:
                thread.start()
            for thread in threads:
                thread.join()
        finally:
            os.kill(self.server.process.pid, signal.SIGCONT)
        for name, error in failures.items():
            with self.subTest(window=name):
                raise error


if __name__ == "__main__":
    unittest.main()
