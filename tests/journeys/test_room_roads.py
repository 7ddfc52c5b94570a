"""The roads out of rooms and matching that are not a battle: a room gone or full, the host leaving, a search
cancelled or timed out, the server dying while matching. Each ends on a screen that still answers, with the game's
own words."""

import time
import unittest

import test_rooms
from journey import Journey, JourneyError, pictures, texts

SIZES = test_rooms.SIZES
X, Y = SIZES["1136x640"]
GONE = "That room no longer exists."
FULL = "The room is full."
DISCONNECTED = "You have been disconnected."
OVERLAY = "room_matchin2.png"




def open_list(player):
    """The lobby's rooms building, then the free tab."""
    player.tap(X + 157, Y - 89)
    player.until_picture("room_list_bg.png")
    player.send("wait 1")
    player.tap(X + 66, Y + 267)
    player.send("wait 1")


def refresh_list(player):
    """A new list opens on the team tab."""
    player.tap("text", "Refresh")
    player.send("wait 1")
    player.tap(X + 66, Y + 267)
    player.send("wait 1")


def open_room(player, team=False):
    player.tap(X + 157, Y - 89)
    player.until_picture("room_list_bg.png")
    player.send("wait 1")
    player.tap(X + 331, Y + 127 if team else Y - 50)
    player.visit("RoomSence")
    player.until_picture("room_double_bg.png" if team else "room_bg.png")
    player.send("wait 1")


def leave_room(player):
    player.tap("text", "Leave")
    player.visit("Hall")


def seat_button(row, index):
    """The close-seat buttons stand over the seats, the open-seat buttons on them."""
    return (X - 282 + 240 * index, Y + 190) if row == "close" else (X - 358 + 240 * index, Y)


def windows(player):
    """The open windows; a busy overlay, a matching overlay or a dialog left over would be among them."""
    return player.state()["windows"]


def until_gone(player, picture, real_seconds=30):
    """The game runs faster than the server's clock when nothing is awaited, so this waits on the wall clock."""
    deadline = time.monotonic() + real_seconds
    while time.monotonic() < deadline:
        if picture not in pictures(player):
            return
        player.send("wait 0.2")
    raise JourneyError(f"{player.name}: {picture} still shows after {real_seconds} s")


def team_of(journey, host_name, partner_name):
    """A team room whose partner came in by its number and is ready."""
    host = journey.newcomer(host_name)
    partner = journey.newcomer(partner_name)
    open_room(host, team=True)
    host.until_picture("top_label.png")
    partner.tap(X + 157, Y - 89)
    partner.until_picture("room_list_bg.png")
    partner.send("wait 1")
    partner.tap(X + 331, Y - 227)
    partner.until_picture("creat_select_num.png")
    partner.tap(X, Y + 24)
    partner.send("type 101")
    partner.tap(X - 140, Y + 24 - 140)
    partner.visit("RoomSence")
    partner.until_text(host_name)
    host.until_text(partner_name)
    partner.tap(X + 242, Y - 198)
    host.until_picture("room_ready-en.png")
    return host, partner


class RoomRoads(Journey):
    newcomer = test_rooms.Rooms.newcomer

    def test_a_gone_room_a_full_room_and_a_host_who_leaves(self):
        ada = self.newcomer("AdaHost")
        bo = self.newcomer("BoGuest")
        cy = self.newcomer("CyLate")

        # Cy sees Ada's room listed; Ada closes it by leaving; Cy's touch on the row finds it gone.
        open_room(ada)
        open_list(cy)
        cy.until_text("AdaHost")
        leave_room(ada)
        cy.tap("text", "AdaHost")
        cy.until_text(GONE)
        cy.shot("room-gone")
        cy.send("wait 3")
        self.assertNotIn(GONE, texts(cy))
        # The list still answers, and no longer has the room.
        self.assertEqual(windows(cy), ["CreatRoomLayer"], "no busy overlay outlives the message")
        refresh_list(cy)
        self.assertIn("room_list_bg.png", pictures(cy))
        self.assertNotIn("AdaHost", texts(cy))

        # Ada opens a new room, Bo joins, and Ada closes the two empty seats: the room is full for Cy.
        open_room(ada)
        open_list(bo)
        bo.until_text("AdaHost")
        bo.tap("text", "AdaHost")
        bo.visit("RoomSence")
        ada.until_text("BoGuest")
        for seat in (1, 3):
            ada.tap(*seat_button("close", seat))
            ada.send("wait 0.5")
        bo.until_picture("room_lock.png")
        ada.shot("two-seats-closed")
        refresh_list(cy)
        cy.until_text("AdaHost")
        cy.tap("text", "AdaHost")
        cy.until_text(FULL)
        cy.shot("room-full")
        cy.send("wait 3")
        self.assertEqual(windows(cy), ["CreatRoomLayer"])
        self.assertEqual(cy.state()["scene"], "Hall")

        # A seat opened again lets Cy in.
        ada.tap(*seat_button("open", 3))
        ada.send("wait 0.5")
        cy.until_text("AdaHost")
        cy.tap("text", "AdaHost")
        cy.visit("RoomSence")
        ada.until_text("CyLate")
        self.assertNotIn("Start", texts(bo), "only the host has the start button")

        # Ada leaves: Bo is the host now and can start, once Cy has crossed to the other side and is ready.
        leave_room(ada)
        bo.until_text("Start")
        cy.until_text("BoGuest")
        bo.send("wait 1")
        self.assertNotIn("AdaHost", texts(bo))
        bo.shot("new-host")
        cy.tap(*seat_button("open", 0))
        cy.send("wait 0.5")
        cy.tap(X + 242, Y - 198)
        bo.until_picture("room_ready-en.png")
        bo.send("wait 0.5")
        bo.shot("guest-ready")
        bo.tap("text", "Start")
        for player in (bo, cy):
            player.visit("BattleScene")

    def test_a_team_search_is_cancelled_and_the_partner_takes_over(self):
        host, partner = team_of(self, "CaptainNo", "MateOli")

        # The host cancels: the host's overlay waits for the server's answer, which also ends the partner's. On this
        # server nothing else ends them, and a stopped search finds nobody.
        host.tap(X + 242, Y - 195)
        host.until_picture(OVERLAY)
        host.tap("picture", "close_11.png")
        for player in (host, partner):
            until_gone(player, OVERLAY)
        for player in (host, partner):
            player.send("wait 0.5")
            self.assertEqual(player.state()["scene"], "RoomSence")
            self.assertEqual(windows(player), ["TopListLayer"])
        host.shot("cancelled")

        # The host leaves: the partner, host now, has the start button in place of ready, and meets computer players
        # alone.
        leave_room(host)
        partner.until_picture("room_empty-en.png")
        partner.until_text("Start")
        partner.send("wait 0.5")
        partner.shot("partner-hosts")
        # It was ready when it took over; its invite button wakes with the bar.
        partner.tap(X + 242, Y - 274)
        partner.until_picture("room_baom_rank_bg.png")
        partner.tap("picture", "close_1.png")
        partner.send("wait 0.5")
        self.assertNotIn("room_baom_rank_bg.png", pictures(partner))
        partner.tap(X + 242, Y - 195)
        partner.until_picture(OVERLAY)
        partner.visit("BattleScene")


class MatchingRoads(Journey):
    """On this server a search gives up before any computer player steps in."""

    server_options = ("--match-time-out", "2.5")
    newcomer = test_rooms.Rooms.newcomer

    def encounter_room(self, player):
        player.tap(X - 71, Y + 29)
        player.until_picture("room_act_bg.png")
        player.send("wait 1")
        player.tap(X - 290, Y - 170)
        player.visit("RoomSence")
        player.until_picture("room_single_bg2.png")
        player.send("wait 1")

    def test_a_search_is_cancelled_times_out_and_outlives_the_server(self):
        player = self.newcomer("SeekerKim")
        self.encounter_room(player)

        # Cancelled: the overlay goes at once and the room stays.
        player.tap("picture", "roombattle_1-en.png")
        player.until_picture(OVERLAY)
        player.shot("matching")
        player.tap("picture", "close_11.png")
        player.send("wait 0.5")
        self.assertNotIn(OVERLAY, pictures(player))
        self.assertEqual(player.state()["scene"], "RoomSence")
        self.assertEqual(windows(player), ["RewardList"])

        # Nobody comes: the overlay gives up by itself after 33 s, and the room's battle button works again.
        player.tap("picture", "roombattle_1-en.png")
        player.until_picture(OVERLAY)
        player.send("wait 25")
        self.assertIn(OVERLAY, pictures(player), "the search goes on for 33 s")
        player.send("wait 9")
        self.assertNotIn(OVERLAY, pictures(player), "and no longer")
        player.shot("timed-out")
        self.assertEqual(player.state()["scene"], "RoomSence")
        self.assertEqual(windows(player), ["RewardList"])
        player.tap("picture", "roombattle_1-en.png")
        player.until_picture(OVERLAY)

        # The server dies under the overlay: its dialog comes over it, and OK leads to the lobby.
        self.server.stop()
        player.until_text(DISCONNECTED)
        player.shot("disconnected-while-matching")
        player.tap("text", "OK")
        player.visit("Hall")
        self.assertNotIn(OVERLAY, pictures(player))
        self.assertNotIn("dialog.png", pictures(player))
        self.assertEqual(windows(player), [])

    def test_a_team_search_that_times_out_frees_host_and_partner(self):
        host, partner = team_of(self, "TeamLin", "TeamMo")

        # The server gives up on the search and tells both: neither stays under an overlay. The partner's has no
        # time-out of its own.
        host.tap(X + 242, Y - 195)
        host.until_picture(OVERLAY)
        partner.until_picture(OVERLAY)
        for player in (partner, host):
            until_gone(player, OVERLAY)
            player.send("wait 0.5")
            self.assertEqual(player.state()["scene"], "RoomSence")
            self.assertEqual(windows(player), ["TopListLayer"])
        host.shot("search-given-up")
        partner.shot("partner-free")
        # The partner, still ready, can step back and leave; the host, alone now, can search again.
        partner.tap(X + 242, Y - 198)
        partner.send("wait 0.5")
        leave_room(partner)
        host.until_picture("room_empty-en.png")
        host.tap(X + 242, Y - 195)
        host.until_picture(OVERLAY)
        until_gone(host, OVERLAY)


if __name__ == "__main__":
    unittest.main()
