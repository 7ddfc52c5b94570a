"""What the social journeys share: newcomers in the lobby, a second login from the same home, the friends window and
the player's record that a fresh login must give back."""

# The shared screen readers are the harness's; the social journeys take them from here with the rest.
from journey import JourneyError, pictures, set_server_clock, texts, until_shown  # noqa: F401

SIZES = {"1136x640": (568, 320), "960x640": (480, 320)}





def until_gone(player, text, game_seconds=30):
    """Until no node shows exactly this text."""
    for _ in range(int(game_seconds * 5)):
        if text not in texts(player):
            return
        player.send("wait 0.2")
    raise JourneyError(f"{player.name}: '{text}' stays on screen")


def assert_on_top(player, text):
    """Nodes come in drawing order: nothing drawn after the text covers its middle."""
    nodes = player.tree()
    at = max(index for index, node in enumerate(nodes) if text in node.get("text", ""))
    left, bottom, width, height = nodes[at]["box"]
    x, y = left + width / 2, bottom + height / 2
    covering = [node.get("picture") or node.get("text") for node in nodes[at + 1:]
                if ("picture" in node or "text" in node) and node["box"][0] <= x <= node["box"][0] + node["box"][2]
                and node["box"][1] <= y <= node["box"][1] + node["box"][3]]
    if covering:
        raise JourneyError(f"{player.name}: '{text}' lies under {covering}")


def newcomer(journey, name, size="1136x640"):
    """A newly registered player in the lobby, past the first-play guide."""
    player = journey.player("--size", size, name=name)
    player.register(name, *SIZES[size])
    player.send("wait 1")
    player.tap("text", "Skip guide ›")
    player.send("wait 1")
    player.size = size
    return player


def log_in_again(journey, name, size="1136x640", screens=50):
    """A new start of the game in the same home: its saved login, then the lobby."""
    x, y = SIZES[size]
    again = journey.player("--size", size, name=name)
    # Its pictures follow the first game's.
    again.screens = screens
    again.visit("LoginScene")
    again.until_picture("area_s_bg.png")
    again.send("wait 1")
    again.tap(x, y - 110)
    again.visit("Hall")
    again.send("wait 1")
    if "Skip guide ›" in texts(again):
        again.tap("text", "Skip guide ›")
        again.send("wait 1")
    again.size = size
    return again


def record(player):
    return player.state()["record"]


def assert_fresh_login_agrees(journey, player, what):
    """Ends the game and starts it again: the new login's record is the one the game kept."""
    kept = record(player)
    player.close()
    again = log_in_again(journey, player.name, player.size, player.screens + 1)
    fresh = record(again)
    journey.assertEqual(kept, fresh, f"{player.name}: after {what} a fresh login differs")
    return again


def claim_welcome_letter(player):
    """Opens the mail window and claims the newcomer's letter, 1000 coins; the window stays open."""
    player.tap("picture", "email_1.png")
    player.until_text("X 1000")
    player.tap("text", "Claim")
    player.until_text("Claimed!")
    player.send("wait 1")


def open_friends(player):
    player.tap("picture", "friend_1.png")
    player.until_picture("friend_bg.png")
    # The list of friends online comes from the chat server under a busy overlay.
    wait_for_overlay(player)


def wait_for_overlay(player, game_seconds=31):
    for _ in range(int(game_seconds * 5)):
        if "Progress" not in player.state()["windows"]:
            return
        player.send("wait 0.2")
    raise JourneyError(f"{player.name}: the busy overlay stays")


def friends_tab(player, label):
    """One of the friends window's three tabs; the online and fans tabs ask the chat server first."""
    player.tap("text", label)
    player.send("wait 0.6")
    wait_for_overlay(player)


def add_friend_by_name(player, nickname):
    player.tap("picture", "friend_bt_1.png")
    player.until_picture("creat_select_num.png")
    player.tap("picture", "creat_select_num.png")
    player.send("type " + nickname)
    player.tap("text", "OK")

