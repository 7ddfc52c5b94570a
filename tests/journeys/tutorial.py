"""Plays the tutorial battle by touches, in any language and at either design size: what every new player meets
between the registration and the lobby."""


def find(player, picture):
    return next((node for node in player.tree() if node.get("picture") == picture), None)


def centre(node):
    left, bottom, width, height = node["box"]
    return left + width / 2, bottom + height / 2


def wait_for_arrow(player):
    """The arrow comes back with each step that teaches a control."""
    player.until_picture("fresh_arrow.png")
    player.send("wait 0.5")


def aim(player, pull=(-150, -60)):
    """Presses on the player's vehicle, the left one, and pulls back and up as the hand shows; then lets go."""
    player.send("wait 1")
    assert find(player, "fresh_arrow.png") is None, "the control was not taken"
    vehicles = [node for node in player.tree() if node["class"] == "BattleUserSprite"]
    assert vehicles, "no combatant on screen"
    x, y = centre(min(vehicles, key=lambda node: node["box"][0]))
    player.send(f"drag {x} {y} {x + pull[0]} {y + pull[1]}")


# A pull that lands the first shot on the opponent.
ON_TARGET = (-93, -49)


def play_tutorial(player, shot=lambda title: None, after_first_shot=lambda player: None,
                  after_opponent=lambda player: None):
    """From the tutorial's loading to the lobby; gives the lobby's state."""
    player.visit("FreshScene")
    shot("tutorial_welcome")
    # The drag hand comes with the second text: drag the battlefield.
    player.until_picture("fresh_hand.png")
    player.send("wait 3")
    shot("tutorial_drag")
    bar = player.until_picture("gn_bg.png")
    middle, height = centre(bar)[0], player.until_picture("gn_bg.png")["box"][1]
    player.send(f"drag {middle + 250} 420 {middle - 150} 420")
    # A touch on a move button; the step ends 3 s later.
    wait_for_arrow(player)
    shot("tutorial_move")
    player.tap(middle - 315, height + 42)
    player.send("wait 3.5")
    # The first weapon, and a shot with it.
    wait_for_arrow(player)
    shot("tutorial_weapon1")
    player.tap(middle - 198, height + 51)
    aim(player, ON_TARGET)
    # The second weapon; after its shot the opponent fires back.
    wait_for_arrow(player)
    after_first_shot(player)
    shot("tutorial_weapon2")
    player.tap(middle - 89, height + 51)
    aim(player)
    # The picture of the opponent's shot is taken as it lands on the player.
    for _ in range(200):
        own = find(player, "b_ui_redblood.png")
        if own is None or own["box"][2] < 92:
            break
        player.send("wait 0.1")
    shot("tutorial_opponent")
    # After the opponent's shot the energy ring is full: the special shot.
    wait_for_arrow(player)
    after_opponent(player)
    shot("tutorial_special")
    player.tap(middle + 53, height + 60)
    aim(player)
    player.send("wait 3")
    shot("tutorial_end")
    return player.visit("Hall")
