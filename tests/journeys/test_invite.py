"""A host invites a friend from the room, the friend joins from the lobby, they chat in the room and fight; and two
players meet in a melee quick match."""

import unittest

from journey import Journey, JourneyError, pictures, texts, until_shown

SIZES = {"1136x640": (568, 320), "960x640": (480, 320)}
# The chat takes a line only when more than 5 whole seconds of the wall clock have passed since the last.
CHAT_GAP = 6.05





class Invitations(Journey):
    def newcomer(self, name, size="1136x640"):
        """A newly registered player in the lobby."""
        player = self.player("--size", size, name=name)
        player.register(name, *SIZES[size])
        player.send("wait 1")
        # These journeys are not about the first-play guide.
        player.tap("text", "Skip guide ›")
        player.send("wait 1")
        return player

    def befriend(self, player, nickname):
        """Adds a friend by name in the friends window, and closes it."""
        player.tap("picture", "friend_1.png")
        player.until_picture("friend_bg.png")
        # Its busy overlay waits for the chat server's list of friends online.
        player.send("wait 2")
        player.tap("picture", "friend_bt_1.png")
        player.until_picture("creat_select_num.png")
        player.tap("picture", "creat_select_num.png")
        player.send("type " + nickname)
        player.tap("text", "OK")
        player.until_text("Friend added!")
        player.until_text(nickname)
        player.send("wait 3")
        player.tap("picture", "close_1.png")
        player.send("wait 1")

    def open_room(self, player, team=False, size="1136x640"):
        """From the lobby's rooms building into a new free or team room."""
        x, y = SIZES[size]
        player.tap(x + 157, y - 89)
        player.until_picture("room_list_bg.png")
        player.send("wait 1")
        player.tap(x + 331, y + 127 if team else y - 50)
        player.visit("RoomSence")
        player.until_picture("room_double_bg.png" if team else "room_bg.png")
        if team:
            # The team ranking loads first, under its busy overlay.
            player.until_picture("top_label.png")

    def invite(self, host, friend, size="1136x640"):
        """The room's invite button, and the friend's row in the picker, which stays open."""
        x, y = SIZES[size]
        host.tap(x + 242, y - 274)
        host.until_picture("room_baom_rank_bg.png")
        host.until_text(friend.name)
        host.tap(x - 220 + 375, y - 240 + 350)

    def leave_room(self, host):
        host.tap("picture", "close_1.png")
        host.send("wait 0.5")
        host.tap("text", "Leave")
        host.visit("Hall")

    def test_a_friend_is_invited_joins_chats_and_fights(self):
        for size in SIZES:
            with self.subTest(size=size):
                self.invite_chat_and_fight(size, size.split("x")[0])

    def invite_chat_and_fight(self, size, suffix):
        x, y = SIZES[size]
        host = self.newcomer("Inviter" + suffix, size)
        friend = self.newcomer("Friend" + suffix, size)
        self.befriend(host, friend.name)
        self.open_room(host, size=size)
        host.send("wait 1")

        # The invite button opens the friend picker; the friend's row says "Invite" until it is touched.
        host.tap(x + 242, y - 274)
        host.until_picture("room_baom_rank_bg.png")
        host.until_text(friend.name)
        host.send("wait 0.5")
        host.shot("picker")
        host.tap(x - 220 + 375, y - 240 + 350)
        host.until_text("Invited")
        host.shot("invited")

        # The friend, in the lobby, gets the invitation within the 2 s of its timer.
        friend.until_text("Battle invitation")
        until_shown(friend, host.name + " invites you")
        self.assertIn("Room: Free room", texts(friend))
        friend.send("wait 0.5")
        friend.shot("invitation")
        # A second touch on the same friend invites nobody again.
        host.tap(x - 220 + 375, y - 240 + 350)
        host.tap("picture", "close_1.png")
        host.send("wait 0.5")
        self.assertNotIn("room_baom_rank_bg.png", pictures(host))

        friend.tap("text", "OK")
        friend.visit("RoomSence")
        friend.until_text(host.name)
        host.until_text(friend.name)
        friend.send("wait 1")
        friend.shot("joined")
        self.assertNotIn("Battle invitation", texts(friend))

        # Room chat: the friend picks the room line, says hello; the host reads it on the room tab.
        friend.tap(x - 430, y - 275)
        friend.until_picture("chat_big_bg.png")
        friend.tap("picture", "chat_type_change_bt.png")
        friend.until_picture("chat_channel_type_bg.png")
        friend.tap(x - 386, y - 133)
        friend.send("wait 0.5")
        friend.tap("picture", "chat_big_input.png")
        line = "Chào nhé, 准备好了"
        friend.send("type " + line)
        friend.tap("picture", "chat_big_send.png")
        friend.tap("text", "Local")
        until_shown(friend, line)
        friend.shot("chat-sent")
        host.tap(x - 430, y - 275)
        host.until_picture("chat_big_bg.png")
        host.tap("text", "Local")
        self.assertTrue(any("[" + friend.name + "]" in text for text in until_shown(host, line)))
        host.send("wait 0.5")
        host.shot("chat-read")
        for player in (host, friend):
            player.tap("picture", "chat_close.png")
            player.send("wait 0.5")
            self.assertNotIn("chat_big_bg.png", pictures(player))

        # They fight: the friend gets ready, the host starts.
        friend.tap(x + 242, y - 198)
        host.until_picture("room_ready-en.png")
        host.send("wait 0.5")
        host.shot("friend-ready")
        host.tap(x + 242, y - 198)
        for player in (host, friend):
            player.visit("BattleScene")
        friend.send("wait 2")
        friend.shot("battle")
        for player in (host, friend):
            player.close()

    def test_a_partner_invited_into_the_team_room_is_matched_with_the_host(self):
        x, y = SIZES["1136x640"]
        host = self.newcomer("TeamGil")
        partner = self.newcomer("PartnerHu")
        self.befriend(host, partner.name)
        self.open_room(host, team=True)
        self.invite(host, partner)
        host.tap("picture", "close_1.png")

        partner.until_text("Battle invitation")
        partner.tap("text", "OK")
        partner.visit("RoomSence")
        partner.until_picture("room_double_bg.png")
        partner.until_text(host.name)
        host.until_text(partner.name)
        partner.send("wait 1")
        partner.shot("team-joined")
        partner.tap(x + 242, y - 198)
        host.until_picture("room_ready-en.png")
        host.tap(x + 242, y - 195)
        partner.until_picture("room_matchin2.png")
        for player in (host, partner):
            player.visit("BattleScene")

    def test_an_invitation_lapses_and_one_to_a_gone_room_fails(self):
        host = self.newcomer("LateHost")
        friend = self.newcomer("LateGuest")
        self.befriend(host, friend.name)
        self.open_room(host, team=True)
        self.invite(host, friend)

        # Unanswered, the team room's invitation goes by itself after 10 s, leaving the lobby usable.
        friend.until_text("Battle invitation")
        self.assertIn("Room: Team room", texts(friend))
        friend.shot("team-invitation")
        friend.send("wait 10.5")
        self.assertNotIn("Battle invitation", texts(friend))
        friend.tap("picture", "chat_bt_2.png")
        friend.until_picture("chat_big_bg.png")
        friend.tap("picture", "chat_close.png")

        # The host invites again from a new room and leaves it at once: OK finds the room gone.
        self.leave_room(host)
        self.open_room(host)
        self.invite(host, friend)
        friend.until_text("Battle invitation")
        self.leave_room(host)
        friend.tap("text", "OK")
        friend.until_text("That room no longer exists.")
        friend.shot("room-gone")
        friend.send("wait 3")
        self.assertEqual(friend.state()["scene"], "Hall")
        self.assertNotIn("Battle invitation", texts(friend))
        friend.tap("picture", "chat_bt_2.png")
        friend.until_picture("chat_big_bg.png")

    def test_a_new_map_is_fetched_by_the_host_and_the_guest(self):
        x, y = SIZES["1136x640"]
        host = self.newcomer("MapperMo")
        guest = self.newcomer("MappedNia")
        self.open_room(host)
        guest.tap(x + 157, y - 89)
        guest.until_picture("room_list_bg.png")
        guest.send("wait 1")
        guest.tap(x + 66, y + 267)
        guest.until_text(host.name)
        guest.tap("text", host.name)
        guest.visit("RoomSence")
        host.until_text(guest.name)

        # The server tells the host of a map that this edition lacks; the picker lists it, at its end, without a
        # picture of its own.
        host.tap(x - 258, y - 236)
        host.until_picture("room_map_bg2.png")
        for _ in range(30):
            host.send(f"drag {x + 10} {y - 150} {x + 10} {y + 150}")
            if "Canyon" in texts(host):
                break
            host.send("wait 1")
        else:
            raise JourneyError(f"the new map never showed: {texts(host)}")
        host.send("wait 0.5")
        self.assertIn("room_map_d.png", pictures(host))
        host.shot("new-map-listed")
        host.tap("text", "Canyon")
        host.until_picture("room_skill_bg.png")
        host.shot("downloading")
        for _ in range(60):
            if "room_skill_bg.png" not in pictures(host):
                break
            host.send("wait 0.5")
        self.assertIn("room_map12.png", pictures(host), "the picker shows the fetched picture")
        host.shot("fetched")
        host.tap("text", "Canyon")
        host.send("wait 0.5")
        self.assertNotIn("room_map_bg2.png", pictures(host))
        self.assertIn("room_map12.png", pictures(host))

        # The guest lacked it too, and fetches it on the host's choice.
        guest.until_picture("room_map12.png")
        guest.send("wait 0.5")
        guest.shot("guest-has-it")
        guest.tap(x + 242, y - 198)
        host.until_picture("room_ready-en.png")
        host.tap(x + 242, y - 198)
        for player in (host, guest):
            player.visit("BattleScene")
            player.until_picture("bg12yy.jpg")
        guest.send("wait 2")
        guest.shot("canyon-battle")

    def test_two_players_meet_in_a_melee(self):
        x, y = SIZES["1136x640"]
        first = self.newcomer("MeleeKit")
        second = self.newcomer("MeleeLou", "960x640")
        for player, (px, py) in ((first, SIZES["1136x640"]), (second, SIZES["960x640"])):
            player.tap(px - 71, py + 29)
            player.until_picture("room_act_bg.png")
            player.send("wait 1")
            player.tap("text", "Melee")
            player.visit("RoomSence")
            player.until_picture("room_single_bg2.png")
            player.send("wait 1")
        first.shot("melee-room")
        second.shot("melee-room-960")
        # Within the server's 3 s of patience the two are matched with each other, not with computers.
        # A game runs only while it is given a command: both must get their request out at once.
        for player in (first, second):
            player.tap("picture", "roombattle_1-en.png")
        for player in (first, second):
            player.send("wait 0.3")
        first.until_picture("room_matchin2.png")
        first.shot("matching")
        for player in (first, second):
            player.visit("BattleScene")
        # Each meets the other.
        for player, other in ((first, second), (second, first)):
            player.until_text(other.name)
        second.send("wait 2")
        second.shot("melee-battle")


if __name__ == "__main__":
    unittest.main()
