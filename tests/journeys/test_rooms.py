"""From the lobby into a room and a match, by touches alone."""

import unittest

from journey import Journey, pictures

SIZES = {"1136x640": (568, 320), "960x640": (480, 320)}


class Rooms(Journey):
    def newcomer(self, name, size="1136x640"):
        """A newly registered player in the lobby."""
        x, y = SIZES[size]
        player = self.player("--size", size, name=name)
        player.register(name, x, y)
        player.send("wait 1")
        # These journeys are not about the first-play guide.
        player.tap("text", "Skip guide ›")
        player.send("wait 1")
        return player

    def test_two_players_meet_in_a_free_room(self):
        x, y = SIZES["1136x640"]
        host = self.newcomer("HostAda")
        guest = self.newcomer("GuestBo")

        # The rooms building opens the list; the host creates a free room and lands in it.
        host.tap(x + 157, y - 89)
        host.until_picture("room_list_bg.png")
        host.send("wait 1")
        host.shot("list")
        # An empty list: the page arrows stay on no page, and a fast join finds nothing.
        host.tap(x - 34, y - 195)
        host.tap(x - 274, y - 195)
        host.tap(x + 35, y - 275)
        host.until_text("No room has a free seat.")
        host.send("wait 3")
        host.tap(x + 331, y - 50)
        host.visit("RoomSence")
        host.until_picture("room_bg.png")
        host.send("wait 1")
        host.shot("room-alone")

        # The guest finds it on the free tab and joins by touching its row.
        guest.tap(x + 157, y - 89)
        guest.until_picture("room_list_bg.png")
        guest.send("wait 1")
        guest.tap(x + 66, y + 267)
        guest.until_text("HostAda")
        guest.send("wait 0.5")
        guest.shot("list-free")
        guest.tap("text", "HostAda")
        guest.visit("RoomSence")
        guest.until_text("GuestBo")
        guest.until_text("HostAda")
        host.until_text("GuestBo")
        host.send("wait 1")
        host.shot("room-two")

        # The guest moves to the host's side and back, then gets ready; the host starts.
        guest.tap(x - 358 + 240, y)
        host.send("wait 1")
        guest.tap(x - 358 + 240 * 3, y)
        host.send("wait 1")
        guest.tap(x + 242, y - 198)
        host.until_picture("room_ready-en.png")
        host.send("wait 0.5")
        host.shot("guest-ready")

        # The host's weapon picker, closed by its cross; then a skill slot and the map picker.
        host.tap(x + 398, y - 198)
        host.until_picture("room_weapon_bg.png")
        host.tap("picture", "room_map_x.png")
        host.send("wait 0.5")
        self.assertNotIn("room_weapon_bg.png", pictures(host))
        host.tap(x - 78, y - 245)
        host.until_picture("room_skill_bg.png")
        host.shot("skills")
        host.tap(x + 10, y - 12)
        host.until_picture("room_skill2.png")
        host.tap(x - 258, y - 236)
        host.until_picture("room_map_bg2.png")
        host.send("wait 0.5")
        host.shot("maps")
        host.tap("text", "Dunes")
        guest.until_picture("room_map2.png")
        guest.shot("map-chosen")

        host.tap(x + 242, y - 198)
        for player in (host, guest):
            player.visit("BattleScene")
        guest.send("wait 2")
        guest.shot("battle")

        # The guest leaves the running battle for the lobby; the host wins and is back in the same room.
        guest.tap("picture", "gn_close_1.png")
        guest.until_picture("dialog.png")
        guest.tap("text", "OK")
        guest.visit("Hall")
        host.visit("RoomSence")
        host.until_text("HostAda")
        host.send("wait 1")
        host.shot("back-in-the-room")
        self.assertEqual(host.state()["scene"], "RoomSence")

    def test_a_team_room_found_by_number_is_matched(self):
        x, y = SIZES["1136x640"]
        host = self.newcomer("TeamEd")
        partner = self.newcomer("TeamFay")
        host.tap(x + 157, y - 89)
        host.until_picture("room_list_bg.png")
        host.send("wait 1")
        host.tap(x + 331, y + 127)
        host.visit("RoomSence")
        host.until_picture("room_double_bg.png")
        host.send("wait 1")
        host.shot("team-room")

        # The partner types the room number into the number dialog.
        partner.tap(x + 157, y - 89)
        partner.until_picture("room_list_bg.png")
        partner.send("wait 1")
        partner.tap(x + 331, y - 227)
        partner.until_picture("creat_select_num.png")
        partner.tap(x, y + 24)
        partner.send("type 101")
        partner.send("wait 0.5")
        partner.shot("number")
        partner.tap(x - 140, y + 24 - 140)
        partner.visit("RoomSence")
        partner.until_text("TeamEd")
        host.until_text("TeamFay")
        partner.tap(x + 242, y - 198)
        host.until_picture("room_ready-en.png")
        host.send("wait 0.5")
        host.shot("partner-ready")

        # The host matches; the partner waits under its overlay, and computer players meet them both.
        host.tap(x + 242, y - 195)
        host.until_picture("room_matchin2.png")
        partner.until_picture("room_matchin2.png")
        partner.shot("partner-waits")
        for player in (host, partner):
            player.visit("BattleScene")

    def test_a_lone_player_is_matched_in_an_encounter(self):
        x, y = SIZES["1136x640"]
        player = self.newcomer("LoneCy")
        player.tap(x - 71, y + 29)
        player.until_picture("room_act_bg.png")
        player.send("wait 1")
        player.shot("modes")
        player.tap(x - 290, y - 170)
        player.visit("RoomSence")
        player.until_picture("room_single_bg2.png")
        player.send("wait 1")
        player.shot("encounter")
        # The rules button shows this kind's rules; the panel's cross takes them away.
        player.tap(x + 410, y + 270)
        player.until_picture("room_rules.png")
        player.send("wait 0.5")
        player.shot("rules")
        player.tap("picture", "close_1.png")
        player.send("wait 0.5")
        self.assertNotIn("room_rules.png", pictures(player))
        player.tap("picture", "roombattle_1-en.png")
        player.until_picture("room_matchin2.png")
        player.send("wait 1")
        player.shot("matching")
        # Computer players step in within seconds; leaving the battle early leads back to the room.
        player.visit("BattleScene")
        player.send("wait 2")
        player.shot("battle")
        player.tap("picture", "gn_close_1.png")
        player.until_picture("dialog.png")
        player.tap("text", "OK")
        player.visit("RoomSence")
        player.until_picture("room_single_bg2.png")
        player.send("wait 1")
        player.shot("back-in-the-room")

    def test_the_campaign_map_opens_stage_one(self):
        x, y = SIZES["1136x640"]
        player = self.newcomer("CampDi")
        player.tap(x + 204, y + 137)
        player.until_picture("pve_map_bg.png")
        player.send("wait 1")
        player.shot("world-map")
        # Stage 1 stands 130 px into the map, 240 px up from its foot.
        player.tap(130, y - 241 + 240)
        player.until_picture("pve_point_bg.png")
        player.send("wait 0.5")
        player.shot("stage-1")
        # A first aid kit into the first slot.
        player.tap(x - 330, y - 205)
        player.until_picture("room_skill_bg.png")
        player.send("wait 0.5")
        player.shot("skills")
        player.tap(x + 10, y - 12)
        player.until_picture("room_skill2.png")
        player.tap(x + 150, y - 205)
        player.until_picture("room_weapon_bg.png")
        player.send("wait 0.5")
        player.shot("weapons")
        # Touching the weapon already worn closes the picker, and nothing is asked of the server.
        player.tap(x - 88, 220)
        player.send("wait 0.5")
        self.assertNotIn("room_weapon_bg.png", [node.get("picture") for node in player.tree()])
        player.shot("stage-ready")
        player.tap("picture", "pve_point_start_bt-en.png")
        player.visit("BattleScene")
        player.send("wait 2")
        player.shot("battle")
        # Left early, the campaign returns to the lobby, which opens the world map again.
        player.tap("picture", "gn_close_1.png")
        player.until_picture("dialog.png")
        player.tap("text", "OK")
        player.visit("Hall")
        player.until_picture("pve_map_bg.png")
        player.send("wait 1")
        player.shot("map-again")

    def test_a_missing_room_and_being_put_out_end_on_usable_screens(self):
        x, y = SIZES["1136x640"]
        host = self.newcomer("KeeperGus")
        guest = self.newcomer("VisitorHal")
        host.tap(x + 157, y - 89)
        host.until_picture("room_list_bg.png")
        host.send("wait 1")
        host.tap(x + 331, y - 50)
        host.visit("RoomSence")

        # A number too short is refused at once; an unknown room after asking the server. Either way the dialog
        # stays for another number, and its cancel button leaves it.
        guest.tap(x + 157, y - 89)
        guest.until_picture("room_list_bg.png")
        guest.send("wait 1")
        for number in ("12", "10999"):
            guest.tap(x + 331, y - 227)
            guest.until_picture("creat_select_num.png")
            guest.tap(x, y + 24)
            guest.send("type " + number)
            guest.tap(x - 140, y + 24 - 140)
            guest.until_text("That room no longer exists.")
            guest.shot("no-room-" + number)
            guest.send("wait 3")
            self.assertIn("creat_select_num.png", pictures(guest), number)
            guest.tap(x + 140, y + 24 - 140)
            guest.send("wait 0.5")
            self.assertNotIn("creat_select_num.png", pictures(guest), number)
        # Nothing is left over the list: it still answers, and a fast join finds the open room.
        guest.tap(x + 66, y + 267)
        guest.send("wait 1")
        guest.tap(x + 35, y - 275)
        guest.visit("RoomSence")
        host.until_text("VisitorHal")

        # The host closes the guest's seat: the guest is told and is back in the lobby.
        host.tap(x - 282 + 240 * 2, y + 190)
        guest.until_text("The host put you out of the room.")
        guest.shot("put-out")
        guest.visit("Hall")
        # Nothing of the room is left over the lobby: its rooms building answers.
        self.assertEqual(guest.state()["windows"], [])
        guest.tap(x + 157, y - 89)
        guest.until_picture("room_list_bg.png")
        guest.send("wait 1")
        guest.tap(x + 412, y + 274)
        guest.send("wait 0.5")
        self.assertNotIn("room_list_bg.png", pictures(guest))
        host.send("wait 1")
        host.shot("seat-closed")
        self.assertEqual(host.state()["scene"], "RoomSence")

    def test_the_room_screens_fit_the_narrow_design(self):
        x, y = SIZES["960x640"]
        player = self.newcomer("NarrowJo", "960x640")
        player.tap(x + 157, y - 89)
        player.until_picture("room_list_bg.png")
        player.send("wait 1")
        player.shot("list-960")
        player.tap(x + 331, y - 50)
        player.visit("RoomSence")
        player.until_picture("room_bg.png")
        player.send("wait 1")
        player.shot("room-960")

    def test_a_room_survives_the_server_dying_with_a_way_out(self):
        x, y = SIZES["1136x640"]
        player = self.newcomer("LastIvy")
        player.tap(x + 157, y - 89)
        player.until_picture("room_list_bg.png")
        player.send("wait 1")
        player.tap(x + 331, y - 50)
        player.visit("RoomSence")
        self.server.stop()
        player.until_text("You have been disconnected.")
        player.shot("disconnected")
        player.tap("text", "OK")
        player.visit("Hall")
        self.assertEqual(player.state()["windows"], [])


if __name__ == "__main__":
    unittest.main()
