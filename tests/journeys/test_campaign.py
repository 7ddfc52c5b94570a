"""A campaign stage won by touches: the result card with its stars and prizes, then the world map with the next stage
open and the prizes in the bag, also after a new login."""

import math
import re
import unittest

import test_rooms
from journey import Journey, JourneyError

GRAVITY = 0.6  # per step of a shell's flight, in map pixels
MOST_POWER = 30
ANGLE = 50  # degrees, clear of the shell's clamps
DRAG_STEPS = 10  # moves of the driver's drag


def inside(node, box):
    x, y = centre(node)
    return box[0] <= x <= box[0] + box[2] and box[1] <= y <= box[1] + box[3]


def prize_items(nodes, card):
    """The item ids whose icons stand on the card; coins and diamonds are counted, not shown."""
    found = (re.fullmatch(r"eqs(\d+)\.png", node.get("picture", "")) for node in nodes if inside(node, card["box"]))
    return {int(match.group(1)) for match in found if match}


def centre(node):
    left, bottom, width, height = node["box"]
    return left + width / 2, bottom + height / 2


def power_to_reach(dx, dy, angle=ANGLE):
    """The power whose shell, fired at `angle` to the right, passes (dx, dy) from the gun, in map pixels."""
    radians = math.radians(angle)

    def height_at(power):
        steps = dx / (power * math.cos(radians))
        return steps * power * math.sin(radians) - GRAVITY / 2 * steps * (steps + 1)

    low, high = 3.0, float(MOST_POWER)
    for _ in range(60):
        middle = (low + high) / 2
        low, high = (middle, high) if height_at(middle) < dy else (low, middle)
    return (low + high) / 2


def turn_or_card(nodes):
    """"card" once the result card shows, "turn" while this player may act, else nothing."""
    pictures = [node.get("picture") for node in nodes]
    if "pve_game_over_bg.png" in pictures:
        return "card"
    return "turn" if "pass_1.png" in pictures else None


class Campaign(Journey):
    # Prizes roll dice of their own: with this seed the first win of stage 1 gives an item.
    server_options = ("--seed", 1)

    def newcomer(self, name, size):
        return test_rooms.Rooms.newcomer(self, name, size)

    def poll(self, player, done, seconds=60):
        """Runs the game half a second at a time until `done(tree)` answers."""
        for _ in range(int(seconds * 2)):
            found = done(player.tree())
            if found:
                return found
            player.send("wait 0.5")
        raise JourneyError(f"{player.name}: nothing came in {seconds} s")

    def fire_at_the_foe(self, player):
        """Pulls back from the player's vehicle, the left one, so that the shell falls on the right one. The map zooms
        out as the pull grows, so the pull is planned through the zoom that each step of the drag sees."""
        nodes = player.tree()
        vehicles = sorted((node for node in nodes if node["class"] == "BattleUserSprite"), key=lambda node: node["box"][0])
        if len(vehicles) < 2:
            # The foe hides in stealth, or stands out of sight: this turn is passed.
            player.tap("picture", "pass_1.png")
            return
        terrain = next(node for node in nodes if node["class"] == "DestroyMap")
        left, bottom, _, _ = terrain["box"]
        # Before a drag the map stands at scale 1, and the aim's zoom widens about where the drag began.
        pivot = (0, 0)

        def to_map(point, scale):
            return (pivot[0] + (point[0] - left - pivot[0]) / scale, pivot[1] + (point[1] - bottom - pivot[1]) / scale)

        def zoom(start, touch):
            reach = min(200, 0.25 * math.dist(start, touch))
            return min(1, max(0.6, (200 - reach) / 200))

        def aimed(begin, end):
            """Where the drag's end lands on the map, the zoom following each step as the game's does."""
            nonlocal pivot
            start, scale = to_map(begin, 1), 1
            pivot = start
            for step in range(1, DRAG_STEPS + 1):
                touch = (begin[0] + (end[0] - begin[0]) * step / DRAG_STEPS,
                         begin[1] + (end[1] - begin[1]) * step / DRAG_STEPS)
                scale = zoom(start, to_map(touch, scale))
            return to_map(end, scale)

        own, foe = to_map(centre(vehicles[0]), 1), to_map(centre(vehicles[-1]), 1)
        # The gun's mouth is 37 px ahead of the box's middle and 18 px up, turned with the vehicle's tilt (clockwise);
        # the shell's angle limits turn with it too, so the angle is kept at the same place between them.
        tilt = vehicles[0].get("rotation", 0)
        turn = math.radians(-tilt)
        gun = (own[0] + 37 * math.cos(turn) - 18 * math.sin(turn), own[1] + 37 * math.sin(turn) + 18 * math.cos(turn))
        angle = ANGLE - tilt
        power = power_to_reach(foe[0] - gun[0], foe[1] - gun[1], angle)
        wanted = (gun[0] - 10 * power * math.cos(math.radians(angle)), gun[1] - 10 * power * math.sin(math.radians(angle)))
        begin = centre(vehicles[0])
        end = (begin[0] + wanted[0] - own[0], begin[1] + wanted[1] - own[1])
        for _ in range(40):
            landed = aimed(begin, end)
            end = (end[0] + (wanted[0] - landed[0]) * 0.8, end[1] + (wanted[1] - landed[1]) * 0.8)
        player.send(f"drag {begin[0]:.2f} {begin[1]:.2f} {end[0]:.2f} {end[1]:.2f}")

    def bag_items(self, player, x, y, prizes):
        """The item ids in the bag window, over its three tabs, which it opens and closes; the tab that shows a prize
        leaves a picture."""
        player.tap(x - 281, 58)
        player.until_picture("bag_role_bg.png")
        player.send("wait 1")
        shown = set()
        for tab_x in (68, 192, 316):
            player.tap(x + 20 + tab_x, y - 200 + 404)
            player.send("wait 0.5")
            tab = {int(match.group(1)) for node in player.tree()
                   if (match := re.fullmatch(r"eqs(\d+)\.png", node.get("picture", "")))}
            if tab & prizes:
                player.shot("bag-prize")
            shown |= tab
        player.tap(x + 414, y + 285)
        player.send("wait 0.5")
        self.assertNotIn("bag_role_bg.png", [node.get("picture") for node in player.tree()])
        return shown

    def open_the_map(self, player, x, y):
        player.tap(x + 204, y + 137)
        player.until_picture("pve_map_bg.png")
        player.send("wait 1")

    def start_the_first_stage(self, player, y):
        player.tap(130, y - 1)
        player.until_picture("pve_point_bg.png")
        player.send("wait 0.5")
        player.tap("picture", "pve_point_start_bt-en.png")
        player.visit("BattleScene")

    def play_until_the_card(self, player):
        for _ in range(25):
            if self.poll(player, turn_or_card, 90) == "card":
                return
            # The round's and the turn's banners come first; the controls wake when they have gone.
            player.send("wait 2.5")
            Campaign.fire_at_the_foe(self, player)
            player.send("wait 3")
        self.fail("the stage was not won in 25 turns")

    def stars_on_the_map(self, player):
        """Only stage 1 has been won: every star on the map is its."""
        return sum(1 for node in player.tree() if node.get("picture") == "pve_star_small.png")

    def test_a_won_stage_shows_its_card_and_opens_the_next_stage(self):
        size = "960x640"
        x, y = test_rooms.SIZES[size]
        player = self.newcomer("StarEve", size)
        self.open_the_map(player, x, y)
        self.assertIn("pve_p_1_2_2.png", [node.get("picture") for node in player.tree()], "stage 2 starts locked")
        self.start_the_first_stage(player, y)

        # On the first turn, a line in the battle chat and an emote, by touches; the chat window covers no vehicle.
        self.poll(player, turn_or_card, 90)
        player.tap(46, 640 - 46)
        box = player.until_picture("chat_input.png")["box"]
        player.tap(box[0] + box[2] / 2, box[1] + box[3] / 2)
        player.send("type Good luck!")
        player.tap("picture", "chat_send.png")
        player.send("wait 0.5")
        player.shot("battle-chat")
        # The window cuts its lines to its width: read its rows from the top.
        rows = sorted((node for node in player.tree() if node.get("text") and node["box"][0] < 240),
                      key=lambda node: -node["box"][1])
        shown = "".join(node["text"] for node in rows)
        self.assertIn("[StarEve] says：Good luck!", shown)
        player.tap(127, 640 - 47)
        player.until_picture("expression_bg.png")
        player.shot("emote-picker")
        player.tap("picture", "expression_f1.png")
        player.send("wait 0.3")
        pictures = [node.get("picture") for node in player.tree()]
        self.assertNotIn("expression_bg.png", pictures, "choosing closes the picker")
        self.assertIn("expression_f1.png", pictures, "the emote bubbles up over the player")
        player.shot("emote-shown")

        self.play_until_the_card(player)
        player.send("wait 5")
        player.shot("result-card")
        pictures = [node.get("picture") for node in player.tree()]
        self.assertIn("pve_b_win-en.png", pictures)
        self.assertIn("pve_game_over_star.png", pictures, "difficulty 1 earns one star")
        self.assertTrue({"pve_game_rating_1.png", "pve_game_rating_2.png", "pve_game_rating_3.png"} & set(pictures))
        times = [node["text"] for node in player.tree() if re.fullmatch(r"\d\d:\d\d", node.get("text", ""))]
        self.assertEqual(len(times), 1)
        self.assertNotEqual(times[0], "00:00", "the battle took game time")
        card = next(node for node in player.tree() if node.get("picture") == "pve_game_over_bg.png")
        prizes = prize_items(player.tree(), card)
        self.assertTrue(prizes, "this seed's win gives an item")

        # The first tap on the card leads back to the lobby, which opens the world map with stage 2 open and stage 1's
        # star under it; the prizes are in the bag.
        player.tap(*centre(card))
        player.visit("Hall")
        player.until_picture("pve_map_bg.png")
        player.send("wait 1")
        player.shot("map-with-stage-2")
        self.assertIn("pve_p_1_2_1.png", [node.get("picture") for node in player.tree()], "stage 2 is open")
        self.assertEqual(self.stars_on_the_map(player), 1)
        player.tap("picture", "close_31.png")
        player.send("wait 1")
        self.assertLessEqual(prizes, self.bag_items(player, x, y, prizes))
        booked = player.state()
        player.close()

        # A new start logs in with the saved account: the server kept the progress.
        again = self.player("--size", size, name="StarEve")
        # Its pictures follow the first game's.
        again.screens = 50
        again.visit("LoginScene")
        again.until_picture("area_s_bg.png")
        again.send("wait 1")
        again.tap(x, y - 110)
        fresh = again.visit("Hall")
        self.assertEqual((fresh["money1"], fresh["money2"]), (booked["money1"], booked["money2"]), "the coins are booked")
        again.send("wait 1")
        self.assertLessEqual(prizes, self.bag_items(again, x, y, prizes))
        again.tap(x + 204, y + 137)
        again.until_picture("pve_map_bg.png")
        again.send("wait 1")
        again.shot("map-after-login")
        self.assertIn("pve_p_1_2_1.png", [node.get("picture") for node in again.tree()], "still open")
        self.assertEqual(self.stars_on_the_map(again), 1)
        self.assertNotIn("levelup-en.png", [node.get("picture") for node in again.tree()],
                         "the level reached in the battle was celebrated there")


if __name__ == "__main__":
    unittest.main()
