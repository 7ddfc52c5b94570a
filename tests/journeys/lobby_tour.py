"""A walk through every lobby screen of one edition at both design sizes, by touches, leaving a picture of each in the
shots folder to be looked at. Each screen must come up with all its pictures and texts, and a window that is closed
must leave the lobby usable for the next."""

import xml.etree.ElementTree as ElementTree

from journey import BIN, Journey
from tutorial import play_tutorial

CENTRE = {"1136x640": (568, 320), "960x640": (480, 320)}
# Where the town places its buildings, from the screen's centre; and the windows' close buttons.
SHOP, FORGE = (320, 35), (-300, -85)
SHOP_CLOSE, FORGE_CLOSE, BAG_CLOSE = (430, 262), (440, 285), (414, 285)
# The shop's first row of goods, from the screen's centre: its buy button.
FIRST_BUY = (-165 + 550, -285 + 347)


def language(code):
    """The edition's texts by key, as the game reads them."""
    tree = ElementTree.parse(BIN.parent / "Resources" / f"language-{code}.xml")
    return {node.get("name"): node.get("value") for node in tree.getroot()}


def pictures(player):
    return {node.get("picture", "").rsplit("/", 1)[-1] for node in player.tree()}


class LobbyTour(Journey):
    channel, code = 2, "en"

    def arrive(self, size):
        """Registration to the lobby, with the login, areas and nickname screens on the way."""
        x, y = CENTRE[size]
        player = self.player("--size", size, "--channel", self.channel, name=f"{self.code}-{size}")
        player.visit("UpdateScene")
        player.visit("LoginScene")
        player.until_picture("area_s_bg.png")
        player.send("wait 1")
        player.shot("login")
        player.tap("picture", "area_s_bg.png")
        card = player.until_picture("area_list_bg.png")["box"]
        player.send("wait 0.5")
        player.shot("areas")
        player.tap(card[0] + card[2] / 2, card[1] + card[3] / 2)
        player.send("wait 0.5")
        player.tap("picture", "loginStart_1.png")
        player.until_picture("new_player_sex_bg.jpg")
        player.tap(x + 7, y - 1)
        player.send("type Gunner" + size.split("x")[0])
        player.shot("nickname")
        player.tap(x + 7, y - 130)
        play_tutorial(player)
        return player

    def window(self, player, opener, shown, title, wait=1.0):
        """Opens a window by touching `opener` (a picture or a point), waits for `shown` (a picture, or a text as
        ("text", words)), shoots it."""
        if isinstance(opener, str):
            player.tap("picture", opener)
        else:
            player.tap(*opener)
        player.send(f"until {shown[0]} {shown[1]}" if isinstance(shown, tuple) else f"until picture {shown}")
        player.send(f"wait {wait}")
        player.shot(title)

    def close(self, player, closer, gone):
        if isinstance(closer, str):
            player.tap("picture", closer)
        else:
            player.tap(*closer)
        player.send("wait 0.6")
        self.assertNotIn(gone, pictures(player), f"the window of {gone} stays open")

    def tour(self, size):
        x, y = CENTRE[size]
        words = language(self.code)
        at = lambda offset: (x + offset[0], y + offset[1])
        player = self.arrive(size)
        player.until_text(words["SYS_ANNO_WELCOME"])
        player.send("wait 1")
        player.shot("lobby-guide")
        player.tap("text", words["FRESHER_SKIP_GUIDE"])
        player.send("wait 1")
        player.shot("lobby")

        self.window(player, "beibao_1.png", "bag_role_bg.png", "bag")
        self.close(player, at(BAG_CLOSE), "bag_role_bg.png")

        self.window(player, at(SHOP), "shop_bg_2.png", "shop")
        self.window(player, at(FIRST_BUY), "buy_eq_back.png", "shop-purchase", 0.5)
        self.close(player, "close_11.png", "buy_eq_back.png")
        self.close(player, at(SHOP_CLOSE), "shop_bg_2.png")

        self.window(player, at(FORGE), "up_up_bg.png", "forge")
        self.close(player, at(FORGE_CLOSE), "up_up_bg.png")

        self.window(player, "friend_1.png", "friend_bt_1.png", "friends")
        self.window(player, "friend_bt_1.png", "creat_select_num.png", "friends-by-name", 0.5)
        self.close(player, "close_1.png", "creat_select_num.png")
        self.close(player, "close_1.png", "friend_bg.png")

        self.window(player, "paihang_1.png", "top_panel_960.png", "rankings")
        self.window(player, "cat_info_1.png", "role_tips.png", "player-card", 1.2)
        self.close(player, "close_1.png", "role_tips.png")
        self.close(player, "close_1.png", "top_panel_960.png")

        self.window(player, "email_1.png", "email_txt_bg.png", "mail")
        self.close(player, "close_1.png", "email_txt_bg.png")

        self.window(player, "new_task_button_1.png", "task_panel_960.png", "tasks")
        self.window(player, "achie_choose_b_2.png", ("text", words["ACHIE_ACHIEVEMENTS"]), "achievements")
        self.close(player, "close_1.png", "task_panel_960.png")

        self.window(player, "gift_1.png", "gift_contains.png", "login-gift")
        player.tap("text", words["GIFT_GET_GIFT"])
        player.until_picture("get_gift_bg.png")
        player.send("wait 0.5")
        player.shot("login-gift-contents")
        player.tap("text", words["CONTROL_OK"])
        player.send("wait 0.5")
        self.close(player, "set_close.png", "gift_contains.png")

        self.window(player, f"gonggao_1-{self.code}.png", "notice_bg2.png", "activities")
        player.tap("text", words["NOTICE_HELP"])
        player.send("wait 1")
        player.shot("help")
        player.tap("text", words["NOTICE_GIFT"])
        player.until_picture("gift_input.png")
        player.tap("picture", "gift_input.png")
        player.send("type quorvant")
        player.send("wait 0.5")
        player.shot("gift-code")
        self.close(player, "close_1.png", "notice_bg2.png")

        self.window(player, "luck_1.png", "luck_bg.png", "lucky-draw")
        self.close(player, "close_1.png", "luck_bg.png")

        self.window(player, "chat_bt_2.png", "chat_big_bg.png", "chat-window")
        self.close(player, "chat_close.png", "chat_big_bg.png")

        player.send("back")
        player.until_text(words["CONTROL_CANCEL"])
        player.send("wait 0.5")
        player.shot("quit-dialog")
        player.tap("text", words["CONTROL_CANCEL"])
        player.send("wait 0.5")
        player.state()
        player.close()

    def walk(self):
        for size in CENTRE:
            with self.subTest(size=size):
                self.tour(size)
