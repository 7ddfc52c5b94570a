"""The bag and the shop: open the guide's pack, wear and take off, use, sell, renew, try on and buy with each
currency; after each, what the game booked is what a fresh login shows."""

import unittest
from pathlib import Path

from journey import Journey, pictures, texts

SIZE = "1136x640"
X, Y = 568, 320
# The grid's lower-left corner, its tabs and cells, as the bag window places them.
GRID = (X + 20, Y - 200)
TABS = {"equipment": (GRID[0] + 68, GRID[1] + 404), "items": (GRID[0] + 316, GRID[1] + 404)}
ROLE = (X - 480, Y - 320)
TIP_ROW = Y - 244
# The forge's tab buttons, from the middle.
INSET, COMPOSE = -240, -80


def cell(index):
    return GRID[0] + 70 + 124 * (index % 3), GRID[1] + 316 - 108 * (index // 3)


def effect(tid):
    """An item's effect number, from the table that the game's data is baked from."""
    table = Path(__file__).resolve().parents[2] / "content" / "tables" / "item.table"
    rows = [line.split("|") for line in table.read_text().splitlines() if "|" in line and not line.startswith("#")]
    columns = [name.strip() for name in rows[0]]
    row = next(cells for cells in rows[1:] if cells[0].strip() == str(tid))
    return int(row[columns.index("t_effect")])



def after_caption(player, caption):
    """The number that the role panel shows beside a caption."""
    shown = [text.strip() for text in texts(player) if text.strip()]
    return int(shown[shown.index(caption) + 1])


def until_state(player, key, value, seconds=30):
    """Runs frames until the game's record shows that value; an earlier toast of the same text proves nothing."""
    for _ in range(int(seconds / 0.2)):
        if player.state()[key] == value:
            return
        player.send("wait 0.2")
    raise AssertionError(f"{key} never became {value}: {player.state()[key]}")



SHOP_TABS = [(X - 120 + 110 * index, Y + 257) for index in range(5)]
LIST = (X - 165, Y - 285)
FIRST_ROW_Y = LIST[1] + 400 - 53


class Bag(Journey):
    # The forge's first combination at 80 in a hundred fails: its dice give 93 first.
    server_options = ("--forge-seed", 6)

    def register(self, name):
        player = self.player("--size", SIZE, name=name)
        player.register("Packer", X, Y)
        player.send("wait 1")
        # This journey plays the bag freely: the first-play guide is skipped.
        player.tap(X, 606)
        player.send("wait 1")
        return player

    def log_in_again(self, name):
        again = self.player("--size", SIZE, name=name)
        again.visit("LoginScene")
        again.until_picture("area_s_bg.png")
        again.send("wait 1")
        again.tap(X, Y - 110)
        fresh = again.visit("Hall")
        again.tap(X, 606)
        return again, fresh

    def open_the_guide_pack(self, player):
        """Opens the pack that every newcomer holds, from the bag, and closes the bag."""
        self.open_bag(player)
        player.tap(*TABS["items"])
        player.tap(*cell(0))
        player.until_picture("tips_bg-en.png")
        player.tap(X - 105, TIP_ROW)
        player.until_text("Item used!")
        player.tap(X + 414, Y + 285)

    def open_forge(self, player, tab_x=None, picture="up_up_bg.png"):
        """The forge from the lobby, on the tab whose button lies at `tab_x` from the middle."""
        player.tap(X - 300, Y - 85)
        player.until_picture("up_up_bg.png")
        if tab_x is not None:
            player.tap(X + tab_x, Y + 262)
        player.until_picture(picture)

    def open_bag(self, player):
        player.tap(X - 281, 58)
        player.until_picture("bag_role_bg.png")
        player.send("wait 1")

    def test_every_action_is_booked_once(self):
        player = self.register("bag")
        self.open_bag(player)
        player.shot("bag")
        start = player.state()

        # The guide's pack, in the items tab.
        player.tap(*TABS["items"])
        player.tap(*cell(0))
        player.until_picture("tips_bg-en.png")
        player.shot("pack-tip")
        player.tap(X - 105, TIP_ROW)
        player.until_text("Item used!")
        until_state(player, "money1", start["money1"] + 500)
        player.send("wait 1")
        player.shot("pack-opened")
        state = player.state()
        self.assertEqual(state["money2"], start["money2"] + 60)

        # The jacket is dragged onto the character, then the truck, which swaps places with the cannon.
        player.tap(*TABS["equipment"])
        player.send("wait 0.5")
        player.shot("equipment")
        player.send(f"drag {cell(1)[0]} {cell(1)[1]} {ROLE[0] + 260} {ROLE[1] + 350}")
        player.send("wait 1")
        player.send(f"drag {cell(0)[0]} {cell(0)[1]} {ROLE[0] + 260} {ROLE[1] + 350}")
        player.send("wait 1")
        player.shot("dressed")
        self.assertIn("eqs16.png", pictures(player))

        # Taken off: the jacket goes back to the bag.
        coat = (ROLE[0] + 78, ROLE[1] + 390)
        player.send(f"drag {coat[0]} {coat[1]} {X + 240} {Y}")
        player.send("wait 1")
        player.shot("undressed")
        self.assertIn("empty2.png", pictures(player))

        # Three of the four rubies are sold, a coin each.
        player.tap(*TABS["items"])
        player.tap(*cell(0))
        player.until_text("Sell")
        player.tap(X, TIP_ROW)
        player.until_picture("tips_sell_name.png")
        player.tap(X - 45, Y - 17)
        player.shot("sell")
        player.tap(X - 7, Y - 165)
        player.until_text("Sold!")
        until_state(player, "money1", state["money1"] + 3)

        # The jacket is renewed for 7 days at 20 coins a day.
        player.tap(*TABS["equipment"])
        player.send("wait 0.5")
        jacket = next(index for index in range(9) if any(
            node.get("picture") == "eqs16.png" and abs(node["box"][0] + node["box"][2] / 2 - cell(index)[0]) < 5
            for node in player.tree()))
        player.tap(*cell(jacket))
        player.until_text("Renew")
        player.tap("text", "Renew")
        player.until_picture("green_2-en.png")
        player.tap(X - 400 + 496, Y - 265 + 228)
        player.shot("renew")
        player.tap(X - 7, Y - 165)
        player.until_text("Item renewed!")
        until_state(player, "money1", state["money1"] + 3 - 140)
        booked = player.state()
        player.close()

        # A fresh login agrees with what the game booked.
        again, fresh = self.log_in_again("bag")
        self.assertEqual((fresh["money1"], fresh["money2"]), (booked["money1"], booked["money2"]))
        self.open_bag(again)
        again.shot("bag-again")
        self.assertIn("eqs2.png", pictures(again), "the truck is worn")
        self.assertIn("eqs16.png", pictures(again), "the jacket is in the bag")


    def test_the_shop_charges_each_currency_once(self):
        player = self.register("shop")
        start = player.state()
        player.tap(X + 320, Y + 35)
        player.until_picture("shop_bg_2.png")
        player.send("wait 1")
        player.shot("shop")

        # Featured, Popular: the Rocket Truck at 15 diamonds a day, for 3 days.
        player.tap(LIST[0] + 550, FIRST_ROW_Y)
        player.until_picture("buy_eq_back.png")
        player.shot("purchase")
        player.tap(X, Y - 170)
        player.until_text("Purchase complete!")
        until_state(player, "money2", start["money2"] - 45)
        state = player.state()
        self.assertEqual(state["money1"], start["money1"])

        # Now the diamonds are short: the top-up question, and nothing is sent.
        player.tap(LIST[0] + 550, FIRST_ROW_Y)
        player.until_picture("buy_eq_back.png")
        player.tap(X, Y - 170)
        player.until_text("You need more diamonds for that.")
        player.shot("short-of-diamonds")
        player.tap("picture", "close_11.png")
        player.tap("picture", "close_11.png")

        # The coins tab: the same truck at 150 coins a day, once, and then the coins are short.
        player.tap(*SHOP_TABS[4])
        player.send("wait 1")
        player.tap(LIST[0] + 550, FIRST_ROW_Y)
        player.until_picture("buy_eq_back.png")
        player.tap(X, Y - 170)
        until_state(player, "money1", start["money1"] - 450)
        player.tap(LIST[0] + 550, FIRST_ROW_Y)
        player.until_picture("buy_eq_back.png")
        player.tap(X, Y - 170)
        player.until_text("Not enough coins.")
        player.tap("picture", "close_11.png")

        # Trying on changes the shop's figure only.
        player.tap(*SHOP_TABS[2])
        player.send("wait 1")
        player.tap(LIST[0] + 200, FIRST_ROW_Y)
        player.send("wait 0.5")
        player.shot("tried-on")
        booked = player.state()

        # The money buttons lead to the top-up notice, which sells nothing; the shop closes.
        player.tap(X - 216, Y - 242)
        player.until_text("抱歉，暂未开放此功能。")
        player.shot("top-up")
        player.tap(X + 420, Y + 250)
        player.send("wait 0.5")
        self.assertNotIn("shop_bg_2.png", pictures(player))
        self.assertEqual(player.state()["money1"], booked["money1"])
        player.close()

        again, fresh = self.log_in_again("shop")
        self.assertEqual((fresh["money1"], fresh["money2"]), (booked["money1"], booked["money2"]))
        self.open_bag(again)
        self.assertIn("eqs2.png", pictures(again), "the truck is in the bag")


    def test_the_forge_upgrades_for_coins_once(self):
        picker = (X + 25, Y - 195)
        weapon = (picker[0] + 70, picker[1] + 316)
        slot = (X - 330, Y + 120)
        player = self.register("forge")
        start = player.state()
        self.open_forge(player)
        player.send("wait 1")
        player.shot("forge")
        # The worn cannon, at level 1, is dragged onto the slot: the next level costs 10 coins.
        player.send(f"drag {weapon[0]} {weapon[1]} {slot[0]} {slot[1]}")
        player.until_text("168(+8)")
        player.until_text("10")
        player.shot("placed")
        player.tap(X - 230, Y - 252)
        player.until_text("Attack +8!")
        until_state(player, "money1", start["money1"] - 10)
        player.send("wait 0.5")
        player.shot("upgraded")
        booked = player.state()
        player.until_text("30")
        player.close()

        again, fresh = self.log_in_again("forge")
        self.assertEqual(fresh["money1"], booked["money1"])
        self.open_forge(again)
        again.send("wait 1")
        again.send(f"drag {weapon[0]} {weapon[1]} {slot[0]} {slot[1]}")
        # Level 2 now: 168 attack, 177 at the next level, which costs 30.
        again.until_text("177(+9)")
        again.until_text("30")
        again.shot("after-login")


    def test_gems_are_set_removed_combined_and_the_third_socket_opened(self):
        picker = (X + 25, Y - 195)
        slot = (X - 230, Y + 10)
        player = self.register("gems")
        self.open_the_guide_pack(player)
        start = player.state()

        self.open_forge(player, INSET, "up_inset_bg.png")
        player.send(f"drag {picker[0] + 70} {picker[1] + 316} {slot[0]} {slot[1]}")
        player.until_picture("up_lock.png")
        # The gems' side of the picker: four Ruby I, 5 attack each, into the first socket.
        player.tap(picker[0] + 316, picker[1] + 404)
        player.send(f"drag {picker[0] + 70} {picker[1] + 316} {slot[0]} {slot[1]}")
        player.until_text("Gem set! Attack +5")
        player.send("wait 0.5")
        player.shot("gem-set")
        player.tap(X - 230, Y + 160 - 75)
        player.until_text("Gem removed! Attack -5")
        # The third socket opens for 20 diamonds.
        player.tap(X - 360, Y + 10 - 75)
        player.until_text("Socket opened!")
        until_state(player, "money2", start["money2"] - 20)
        player.send("wait 0.5")
        player.shot("socket-opened")
        opened = player.state()

        # Combining: the four rubies and the Lucky Pebble, 80 + 20 in a hundred, for 10 coins.
        player.tap(X + COMPOSE, Y + 262)
        player.until_picture("up_compose_bj.png")
        player.send(f"drag {picker[0] + 70} {picker[1] + 316} {X - 230} {Y + 150}")
        player.send(f"drag {picker[0] + 194} {picker[1] + 316} {X - 395} {Y - 20}")
        player.until_text("100％")
        player.shot("combining")
        player.tap(X - 230, Y - 252)
        player.until_text("Gems combined! Ruby II")
        until_state(player, "money1", opened["money1"] - 10)
        player.send("wait 0.5")
        player.shot("combined")
        booked = player.state()
        player.close()

        again, fresh = self.log_in_again("gems")
        self.assertEqual((fresh["money1"], fresh["money2"]), (booked["money1"], booked["money2"]))
        self.open_forge(again, INSET, "up_inset_bg.png")
        again.send(f"drag {picker[0] + 70} {picker[1] + 316} {slot[0]} {slot[1]}")
        again.send("wait 0.5")
        again.shot("after-login")
        self.assertFalse(any(node.get("picture") == "up_lock.png" for node in again.tree()), "the socket stays open")
        again.tap(X + COMPOSE, Y + 262)
        again.until_picture("up_compose_bj.png")
        self.assertIn("eqs93.png", pictures(again), "the Ruby II is in the bag")
        self.assertNotIn("eqs92.png", pictures(again), "the four rubies are gone")


    def test_a_failed_combination_costs_the_gems_and_the_coins_once(self):
        picker = (X + 25, Y - 195)
        player = self.register("failure")
        self.open_the_guide_pack(player)
        start = player.state()

        # The four rubies without the Lucky Pebble: 80 in a hundred, for 10 coins; this time they fail.
        self.open_forge(player, COMPOSE, "up_compose_bj.png")
        player.send("wait 0.5")
        self.assertIn("eqs92.png", pictures(player))
        player.send(f"drag {picker[0] + 70} {picker[1] + 316} {X - 230} {Y + 150}")
        player.until_text("80％")
        player.shot("combining")
        player.tap(X - 230, Y - 252)
        player.until_text("The gems failed to combine.")
        until_state(player, "money1", start["money1"] - 10)
        player.send("wait 0.5")
        player.shot("failed")
        self.assertNotIn("eqs92.png", pictures(player), "the rubies are back")
        self.assertNotIn("eqs93.png", pictures(player), "a Ruby II was made")
        booked = player.state()
        player.close()

        again, fresh = self.log_in_again("failure")
        self.assertEqual((fresh["money1"], fresh["money2"]), (booked["money1"], booked["money2"]))
        self.open_forge(again, COMPOSE, "up_compose_bj.png")
        again.send("wait 0.5")
        again.shot("after-login")
        self.assertNotIn("eqs92.png", pictures(again), "the four rubies are back")
        self.assertNotIn("eqs93.png", pictures(again), "a Ruby II was made")

    def test_an_experience_book_and_a_potion_are_used(self):
        player = self.register("supplies")
        start = player.state()
        player.tap(X + 320, Y + 35)
        player.until_picture("shop_bg_2.png")
        player.tap(*SHOP_TABS[3])
        player.send("wait 1")
        # Supplies: Field Notes at 4 diamonds in the first row, the Life Potion at 6 in the fourth.
        for row in (0, 3):
            player.tap(LIST[0] + 550, FIRST_ROW_Y - 106 * row)
            player.until_picture("buy_eq_back.png")
            player.tap(X, Y - 170)
            player.until_text("Purchase complete!")
            player.send("wait 2.5")
        until_state(player, "money2", start["money2"] - 10)
        player.tap(X + 430, Y + 262)
        self.open_bag(player)

        player.tap(*TABS["items"])
        player.tap(*cell(1))
        player.until_text("Use")
        player.tap(X - 105, TIP_ROW)
        player.until_text("Item used!")
        # 100 experience is the whole of level 1.
        self.assertEqual(effect(112), 100)
        until_state(player, "level", start["level"] + 1)
        health = after_caption(player, "Health")
        # The potion moved up into the cell that the book left.
        player.tap(*cell(1))
        player.until_text("Use")
        player.tap(X - 105, TIP_ROW)
        buffed = health * (100 + effect(115)) // 100
        for _ in range(150):
            if after_caption(player, "Health") == buffed:
                break
            player.send("wait 0.2")
        self.assertEqual(after_caption(player, "Health"), buffed)
        player.shot("potion-used")
        booked = player.state()
        player.close()

        again, fresh = self.log_in_again("supplies")
        self.assertEqual((fresh["money1"], fresh["money2"]), (booked["money1"], booked["money2"]))
        self.assertEqual(fresh["level"], booked["level"])
        self.open_bag(again)
        self.assertEqual(after_caption(again, "Health"), buffed, "the potion still runs")

    def test_the_windows_fit_the_narrow_screen(self):
        player = self.player("--size", "960x640", name="narrow")
        player.register("Narrow", 480, 320)
        player.send("wait 1")
        player.tap(480, 606)
        for button, picture, close in (((480 - 281, 58), "bag_role_bg.png", (480 + 414, 320 + 285)),
                                       ((480 + 320, 320 + 35), "shop_bg_2.png", (480 + 430, 320 + 262)),
                                       ((480 - 300, 320 - 85), "up_up_bg.png", (480 + 440, 320 + 285))):
            player.tap(*button)
            player.until_picture(picture)
            player.send("wait 1")
            player.shot(picture.split(".")[0])
            player.tap(*close)
            player.send("wait 0.5")


if __name__ == "__main__":
    unittest.main()
