"""A new player from an empty home through the registration, the tutorial and every step of the first-play guide,
touching only where the guide's hand points: the bag, the first battles, the tasks, the forge and the campaign, to
the guide's closing words in the lobby."""

import itertools
import math
import unittest

import test_campaign
from journey import Journey, JourneyError

# The steps, by the picture that each shows over its window.
STEPS = [
    "hallMenu-package", "package-props", "package-pack1", "package-useProps", "package-equipment",
    "package-equipWeapon", "package-clothe", "packAndPlant-close",
    "hallMenu-hall", "hall-zaoyuzhan", "singleRoom-start", "battleUiLayer-fly",
    "hallMenu-task", "task-rewards", "task-close",
    "hallMenu-package", "package-clothe", "packAndPlant-close",
    "hallMenu-hall", "hall-hunzhan", "singleRoom-start",
    "hallMenu-plant", "plant-upgradeWeapon", "plant-buttonUpgradeWeapon", "plant-composeOre", "plant-moveOre",
    "plant-moveLucky", "plant-buttonComposeOre", "plant-insetOre", "plant-moveInsetWeapon", "plant-showProps",
    "plant-moveInsetOre", "packAndPlant-close",
    "hallMenu-pveEntry", "pve-point1", "pve-selectSkill", "skill-select", "pve-start",
]
HANDS = {"fresh_hand.png": "tap", "fresh_drag.png": "drag"}
# The hand's picture points up; its fingertip is this far from the picture's middle.
FINGERTIP = 46
# How far a pointing fingertip may stay from what it points at, as it bobs.
REACH = 100
# A drag hand goes to its start and on to its end again and again, in this many seconds.
DRAG_CYCLE = 1.6
SAMPLE = 0.1


def centre(box):
    left, bottom, width, height = box
    return left + width / 2, bottom + height / 2


def inside(point, box, margin=0):
    left, bottom, width, height = box
    return left - margin <= point[0] <= left + width + margin and bottom - margin <= point[1] <= bottom + height + margin


class Guide(Journey):
    def hint(self, player):
        """The guide's hint on the screen, or None: its step's picture, the hand, and the area it lets touches
        through."""
        nodes = player.tree()
        for index, layer in enumerate(nodes):
            if layer["class"] != "FreshHelpLayer":
                continue
            within = list(itertools.takewhile(lambda node: node["depth"] > layer["depth"], nodes[index + 1:]))
            hand = next((node for node in within if node.get("picture") in HANDS), None)
            return {"area": layer["touchable"], "hand": hand,
                    "pictures": {node["picture"] for node in within if "picture" in node}}
        return None

    def fingertip(self, hand):
        """Where the hand's finger ends, turned as the hand is (clockwise, from pointing up)."""
        turn = math.radians(hand.get("rotation", 0))
        x, y = centre(hand["box"])
        return (x + FINGERTIP * math.sin(turn), y + FINGERTIP * math.cos(turn)), (math.sin(turn), math.cos(turn))

    def wait_for(self, player, done, what, seconds=90):
        for _ in range(int(seconds / 0.2)):
            found = done()
            if found:
                return found
            player.send("wait 0.2")
        raise JourneyError(f"{player.name}: no {what} in {seconds} s:\n{player.log_tail()}")

    def wait_for_step(self, player, number):
        """The hint of the step, shown over its control."""
        def shown():
            state = player.state()
            # Not while one scene gives way to the next, which takes no touches.
            if state["guide"] != {"step": number, "over": False} or not state["scene"]:
                return None
            hint = self.hint(player)
            return hint if hint and f"{STEPS[number - 1]}.png" in hint["pictures"] and hint["hand"] else None
        return self.wait_for(player, shown, f"hint of step {number}, {STEPS[number - 1]}")

    def touch_where_pointed(self, player, hint):
        """Taps where the hand points, or drags along the way the hand goes; the touch lands in the lit area."""
        area = hint["area"]
        if HANDS[hint["hand"]["picture"]] == "tap":
            tip, (dx, dy) = self.fingertip(hint["hand"])
            # Along the finger, as far as the middle of the lit area.
            middle = centre(area)
            along = (middle[0] - tip[0]) * dx + (middle[1] - tip[1]) * dy
            point = (tip[0] + along * dx, tip[1] + along * dy)
            self.assertTrue(inside(point, area), f"the hand points past the lit area {area}")
            self.assertTrue(inside(tip, area, REACH), f"the hand at {tip} stands far from the lit area {area}")
            player.tap(f"{point[0]:.1f}", f"{point[1]:.1f}")
            return
        # The fingertip through one round of the hand's movement: its slow way is the drag, its quick one the return.
        tips = []
        for _ in range(int(DRAG_CYCLE / SAMPLE) + 2):
            hand = self.hint(player)["hand"]
            tips.append(self.fingertip(hand)[0])
            player.send(f"wait {SAMPLE}")
        first, last = max(itertools.combinations(tips, 2), key=lambda pair: math.dist(*pair))
        way = (last[0] - first[0], last[1] - first[1])
        steps = [(b[0] - a[0]) * way[0] + (b[1] - a[1]) * way[1] for a, b in itertools.pairwise(tips)]
        forward, back = sum(step > 0 for step in steps), sum(step < 0 for step in steps)
        start, end = (first, last) if forward > back else (last, first)
        self.assertGreater(math.dist(start, end), 50, "the drag hand does not move")
        self.assertTrue(inside(start, area), f"the drag starts outside the lit area {area}")
        player.send(f"drag {start[0]:.1f} {start[1]:.1f} {end[0]:.1f} {end[1]:.1f}")

    def follow(self, player, first, last):
        """Follows the hand from step `first` to step `last`, each step moving the guide on by one."""
        for number in range(first, last + 1):
            hint = self.wait_for_step(player, number)
            player.shot(f"step{number:02}-{STEPS[number - 1]}")
            self.touch_where_pointed(player, hint)
            self.wait_for(player, lambda: player.state()["guide"]["step"] > number or player.state()["guide"]["over"],
                          f"step after {number}", 30)

    def play_battle(self, player, turns=30):
        """Fires at the foe turn after turn until the battle is over and the lobby is back."""
        player.visit("BattleScene")
        for _ in range(turns):
            def turn_or_end():
                state = player.state()
                if state["scene"] == "Hall":
                    return "lobby"
                pictures = {node.get("picture") for node in player.tree()}
                if "pve_game_over_bg.png" in pictures:
                    return "card"
                return "turn" if state["scene"] == "BattleScene" and "pass_1.png" in pictures else None
            now = self.wait_for(player, turn_or_end, "turn or end of the battle", 120)
            if now == "lobby":
                return
            if now == "card":
                player.shot("result-card")
                card = next(node for node in player.tree() if node.get("picture") == "pve_game_over_bg.png")
                player.tap(*centre(card["box"]))
                player.visit("Hall")
                return
            # The round's and the turn's banners come first; the controls wake when they have gone.
            player.send("wait 2.5")
            test_campaign.Campaign.fire_at_the_foe(self, player)
            player.send("wait 3")
        self.fail(f"the battle was not over in {turns} turns")

    def play_the_guide(self, size, channel, closing_words):
        width, height = map(int, size.split("x"))
        player = self.player("--size", size, "--channel", channel)
        player.register("Rookie", width // 2, height // 2)

        # The bag, and the first battle: an encounter in which the hand points at the fly button.
        self.follow(player, 1, 11)
        self.wait_for(player, lambda: "pass_1.png" in {node.get("picture") for node in player.tree()},
                      "the player's turn")
        self.follow(player, 12, 12)
        self.play_battle(player)

        # The tasks, the uniform their reward gives, and a melee.
        self.follow(player, 13, 21)
        self.play_battle(player)

        # The forge, then the campaign's first stage, where the guide ends.
        self.follow(player, 22, 38)
        self.assertTrue(player.state()["guide"]["over"])
        self.play_battle(player)
        player.until_text(closing_words)
        # She slides in with them.
        player.send("wait 0.5")
        player.shot("guide-over")
        self.assertIsNone(self.hint(player))


class WideGuide(Guide):
    def test_a_new_player_follows_the_hand_through_every_step(self):
        self.play_the_guide("1136x640", "2", "Well done! You know the basics now. Have fun out there!")


if __name__ == "__main__":
    unittest.main()
