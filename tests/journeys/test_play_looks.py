"""The play side in each language at both design sizes: the room list and rooms with their pickers, quick match, the
contest windows, the military ranks, the campaign map and stage card, the tutorial and a campaign battle with its
chat and emotes. Each leaves its pictures in the shots folder, named by language and size, and every text on them
must lie inside the screen."""

import threading
import unittest

import test_contest
from journey import Journey, JourneyError
from tutorial import play_tutorial

SIZES = {"1136x640": (568, 320), "960x640": (480, 320)}
# Channel, picture suffix, and the texts that the tour touches.
LANGUAGES = {
    "en": (2, {"skip": "Skip guide ›", "ok": "OK", "rank_prizes": "Rank prizes"}),
    "zh": (103, {"skip": "跳过引导 ›", "ok": "确定", "rank_prizes": "军衔奖励"}),
    "vi": (3, {"skip": "Bỏ qua hướng dẫn ›", "ok": "Đồng ý", "rank_prizes": "Quà quân hàm"}),
}


def texts_off_screen(nodes, width, height):
    """The shown texts whose boxes leave the screen, but for those that a clipping box may cut on purpose."""
    found = []
    for node in nodes:
        if not node.get("text") or node.get("clipped"):
            continue
        left, bottom, w, h = node["box"]
        if left < -1 or bottom < -1 or left + w > width + 1 or bottom + h > height + 1:
            found.append(node["text"])
    return found


def close_topmost(player):
    """Touches the close button drawn last: the one of the window on top."""
    pictures = [node for node in player.tree() if node.get("picture")]
    buttons = [node for node in pictures if "close" in node["picture"] or node["picture"].endswith("_x.png")]
    if not buttons:
        raise JourneyError(f"{player.name}: no close button among {[node['picture'] for node in pictures]}")
    left, bottom, width, height = buttons[-1]["box"]
    player.tap(left + width / 2, bottom + height / 2)
    player.send("wait 0.5")


class PlayLooks(Journey):
    def setUp(self):
        super().setUp()
        # The contest's noon round is open.
        test_contest.set_server_clock(self, 13)

    def tour(self, language, size):
        channel, texts = LANGUAGES[language]
        x, y = SIZES[size]
        width = 2 * x
        tag = f"{language}-{size.split('x')[0]}"
        player = self.player("--size", size, "--channel", channel, name=f"Look{tag.replace('-', '')}")

        def shot(title, field=False):
            """A picture; off the battlefield, whose names may stand out of view, every text must be on the screen."""
            player.send("wait 0.3")
            player.shot(f"{title}-{tag}")
            off = [] if field else texts_off_screen(player.tree(), width, 640)
            if off:
                raise JourneyError(f"{player.name}: on {title} these texts leave the screen: {off}")

        def pictured(file):
            return player.until_picture(file)

        def enter(at, picture, scene=None, settle=1):
            """Touches `at`, waits for the scene when one is named and for the picture, and lets it settle."""
            player.tap(*at)
            if scene:
                player.visit(scene)
            pictured(picture)
            player.send(f"wait {settle}")

        def to_lobby(at):
            player.tap(*at)
            player.visit("Hall")
            player.send("wait 1")

        rooms, leave = (x + 157, y - 89), (x + 397, y - 268)
        modes = (x - 71, y + 29)

        # Registration and the tutorial, shot at each step.
        player.visit("LoginScene")
        pictured("area_s_bg.png")
        player.send("wait 1")
        player.tap("picture", "loginStart_1.png")
        pictured("new_player_sex_bg.jpg")
        player.tap(x + 7, y - 1)
        player.send(f"type {player.name}")
        shot("registration")
        player.tap(x + 7, y - 130)
        play_tutorial(player, lambda title: shot(title, field=True))
        player.send("wait 1")
        player.tap("text", texts["skip"])
        player.send("wait 1")

        # The room list, both tabs.
        enter(rooms, "room_list_bg.png")
        shot("room-list")
        player.tap(x + 66, y + 267)
        player.send("wait 1")
        shot("room-list-free")
        player.tap(x + 331, y - 227)
        pictured("creat_select_num.png")
        shot("room-number")
        close_topmost(player)

        # A free room and its pickers.
        enter((x + 331, y - 50), "room_bg.png", "RoomSence")
        shot("free-room")
        player.tap(x - 78, y - 245)
        pictured("room_skill_bg.png")
        shot("skills")
        player.tap(x + 10, y - 12)
        pictured("room_skill2.png")
        player.tap(x - 258, y - 236)
        pictured("room_map_bg2.png")
        shot("maps")
        player.tap(x, y + 60)
        player.send("wait 0.5")
        player.tap(x + 397, y - 192)
        pictured("room_weapon_bg.png")
        shot("weapons")
        close_topmost(player)
        player.tap(x + 242, y - 268)
        player.send("wait 1")
        shot("invite")
        close_topmost(player)
        to_lobby(leave)

        # The team room and its military rank panel.
        enter(rooms, "room_list_bg.png")
        enter((x + 331, y + 127), "room_double_bg.png", "RoomSence", 1.5)
        shot("team-room")
        player.tap("text", texts["rank_prizes"])
        pictured("militaryrank_k.png")
        shot("military-rank")
        close_topmost(player)
        to_lobby(leave)

        # The mode picker, quick match and its matching overlay.
        enter(modes, "room_act_bg.png")
        shot("modes")
        enter((x - 290, y - 170), "room_single_bg2.png", "RoomSence")
        shot("encounter")
        player.tap("picture", f"roombattle_1-{language}.png")
        pictured("room_matchin2.png")
        shot("matching")
        player.visit("BattleScene")
        player.send("wait 2")
        shot("quick-match-battle", field=True)
        player.tap("picture", "gn_close_1.png")
        pictured("dialog.png")
        shot("leave-dialog", field=True)
        player.tap("text", texts["ok"])
        pictured("room_single_bg2.png")
        player.send("wait 1")
        to_lobby(leave)

        # The contest: sign-up, its ranking, rules and prizes.
        enter(modes, "room_act_bg.png")
        enter((x + 290, y - 170), "room_baom_bg.png", "RoomSence")
        shot("contest")
        enter((x - 85, y - 225), "room_baom_rank_bg.png")
        shot("contest-ranking")
        player.tap(x + 290, y + 240)
        player.send("wait 0.5")
        player.tap(x + 115, y - 225)
        pictured("room_rules.png")
        shot("contest-rules")
        close_topmost(player)
        player.tap(x + 305, y - 150)
        pictured("dialog.png")
        shot("contest-prizes")
        close_topmost(player)
        to_lobby((x + 438, y + 262))

        # The campaign: world map, stage card, loading, the battle display, its chat and emotes, the result card.
        enter((x + 204, y + 137), "pve_map_bg.png")
        shot("campaign-map")
        player.tap(130, y - 1)
        pictured("pve_point_bg.png")
        player.send("wait 0.5")
        shot("stage-card")
        player.tap("picture", f"pve_point_start_bt-{language}.png")
        player.send("until scene BattleScene")
        shot("loading", field=True)
        pictured("pass_1.png")
        player.send("wait 2.5")
        shot("battle", field=True)
        player.tap(46, 640 - 46)
        box = pictured("chat_input.png")["box"]
        player.tap(box[0] + box[2] / 2, box[1] + box[3] / 2)
        player.send("type gg")
        player.tap("picture", "chat_send.png")
        player.send("wait 0.5")
        shot("battle-chat", field=True)
        player.tap(127, 640 - 47)
        pictured("expression_bg.png")
        shot("emotes", field=True)
        player.tap("picture", "expression_f1.png")
        player.send("wait 0.3")
        shot("emote-shown", field=True)
        player.tap("picture", "gn_close_1.png")
        pictured("dialog.png")
        player.tap("text", texts["ok"])
        pictured("pve_map_bg.png")
        player.send("wait 1")
        shot("campaign-map-after")

    def both_sizes(self, language):
        """The tour at both sizes side by side; the first failure fails the test."""
        failures = []

        def run(size):
            try:
                self.tour(language, size)
            except BaseException as failure:  # handed to the test's own thread
                failures.append(failure)

        threads = [threading.Thread(target=run, args=(size,)) for size in SIZES]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        if failures:
            raise failures[0]

    def test_english(self):
        self.both_sizes("en")

    def test_chinese(self):
        self.both_sizes("zh")

    def test_vietnamese(self):
        self.both_sizes("vi")


if __name__ == "__main__":
    unittest.main()
