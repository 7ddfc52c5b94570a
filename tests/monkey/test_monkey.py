"""Random touches, drags and back keys across the lobby and its windows: the game must not crash, and every window it
opens must lead back to the lobby by its close buttons.

QUORVANT_MONKEY_COUNT sets how many actions (2000 by default, 500 under the thread sanitizer), QUORVANT_MONKEY_SEED the
seed (by default a new one, which is printed). The full run, under the sanitizers:

    QUORVANT_MONKEY_COUNT=20000 ./test.sh --sanitize -R monkey

and one seed again:

    QUORVANT_MONKEY_SEED=N QUORVANT_MONKEY_COUNT=M ./test.sh --sanitize -R monkey
"""

import os
import random
import re
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "journeys"))

from journey import Journey, JourneyError  # noqa: E402

WIDTH, HEIGHT = 1136, 640
LOBBY = "Hall"
QUIT_QUESTION = "Quit the game?"
# What a player touches to leave a window or a screen, in the order worth trying.
CLOSE_PICTURE = re.compile(r"close(_?\d+)?\.png$|(^|_)x(_\d+)?\.png$|back_(button|bt)(_\d)?\.png$", re.IGNORECASE)
LEAVE_TEXTS = ("Cancel", "Close", "Back", "Exit", "Leave", "OK")
# Steps that leaving one window, or a screen beyond the lobby, may take, and game seconds to wait for a scene to load.
MOST_STEPS_TO_LEAVE = 40
MOST_SECONDS_LOADING = 120
# The question that leaving a battle asks; it is answered yes.
LEAVE_BATTLE = re.compile(r"^Leave (the battle|so early)")
# Actions played inside a window before it must be left.
MOST_ACTIONS_IN_A_WINDOW = 12
# The overlay over a screen that waits for a reply.
BUSY = "Progress"


def inside_top_window(nodes, windows):
    """The nodes of the topmost window, which are its own whatever the layers drawn over it; all when none is open."""
    found = [index for index, node in enumerate(nodes) if windows and node["class"] == windows[-1]]
    if not found:
        return nodes
    depth = nodes[found[-1]]["depth"]
    inside = []
    for node in nodes[found[-1] + 1:]:
        if node["depth"] <= depth:
            break
        inside.append(node)
    return inside


def plain_windows(state, nodes):
    """The close buttons in sight where no modal window is open: those of windows that are plain layers, such as the
    chat window or the campaign map, which the driver does not list."""
    if state["windows"]:
        return []
    return [node["picture"] for node in nodes if CLOSE_PICTURE.search(Path(node.get("picture", "")).name)]


def in_lobby(state, nodes):
    return state["scene"] == LOBBY and not state["windows"] and not plain_windows(state, nodes)


def centre(node):
    left, bottom, width, height = node["box"]
    return round(left + width / 2), round(bottom + height / 2)


class Monkey(Journey):
    def setUp(self):
        usual = os.environ.get("QUORVANT_MONKEY_USUAL_COUNT", "2000")
        self.count = int(os.environ.get("QUORVANT_MONKEY_COUNT") or usual)
        self.seed = int(os.environ.get("QUORVANT_MONKEY_SEED") or time.time_ns() % 1_000_000_007)
        print(f"monkey seed {self.seed}, {self.count} actions", file=sys.stderr, flush=True)
        self.random = random.Random(self.seed)
        self.recent = []
        # The server's dice follow the same seed, so that a run can be played again.
        self.server_options = ("--seed", str(self.seed))
        super().setUp()

    def fail_here(self, player, why):
        shot = player.shot("stuck")
        shown = [node.get("picture") or node.get("text") or node["class"] for node in player.tree()[-15:]]
        raise JourneyError(f"seed {self.seed}: {why}; last actions {self.recent[-12:]}; on top {shown}; "
                           f"picture {shot}")

    def act(self, player, action):
        self.recent.append(action)
        try:
            player.send(action)
            return player.state()
        except JourneyError as error:
            raise JourneyError(f"seed {self.seed}, after {self.recent[-12:]}: {error}") from None

    def random_action(self, nodes):
        roll = self.random.random()
        buttons = [node for node in nodes if node["class"] in ("MenuItem", "TaskFilmButton", "TextField")]
        if roll < 0.5 and buttons:
            x, y = centre(self.random.choice(buttons))
            return f"tap {x} {y}"
        if roll < 0.75:
            return f"tap {self.random.randrange(WIDTH)} {self.random.randrange(HEIGHT)}"
        if roll < 0.87:
            points = [self.random.randrange(size) for size in (WIDTH, HEIGHT, WIDTH, HEIGHT)]
            return "drag " + " ".join(map(str, points))
        if roll < 0.95:
            return "back"
        return "wait 0.5"

    def answer_quit_question(self, player, nodes):
        """The back key asks before quitting; a monkey never says yes."""
        if not any(node.get("text") == QUIT_QUESTION for node in nodes):
            return False
        cancel = [node for node in nodes if node.get("text") == "Cancel"]
        if not cancel:
            self.fail_here(player, "the quit question has no Cancel")
        x, y = centre(cancel[-1])
        self.act(player, f"tap {x} {y}")
        return True

    def leave_once(self, player, state, nodes, step):
        """One touch towards the lobby: a close button, a leaving word, or a new login."""
        if not state["scene"]:
            # A scene is changing: touches wait for the next one.
            self.act(player, "wait 0.5")
            return
        if state["scene"] == "LoginScene":
            # A logout: the saved account logs in again.
            self.act(player, "wait 1")
            self.act(player, f"tap {WIDTH // 2} {HEIGHT // 2 - 110}")
            self.act(player, "wait 1")
            return
        def closers(among):
            return [node for node in among if CLOSE_PICTURE.search(Path(node.get("picture", "")).name)]

        def words(among):
            return [node for node in among if node.get("text") in LEAVE_TEXTS]

        # The topmost window's own first; now and then another, so that a close button covered by a dead one is
        # still found.
        window = inside_top_window(nodes, state["windows"])
        targets = closers(window)[::-1] + words(window)[::-1] + closers(nodes)[::-1] + words(nodes)[::-1]
        if state["scene"] != LOBBY and (not targets or step % 5 == 4):
            # Such as a battle's result, which a touch on itself ends, whatever buttons of the battle show beside it.
            self.act(player, f"tap {WIDTH // 2} {HEIGHT // 2}")
            self.act(player, "wait 0.5")
        elif targets:
            target = targets[0] if step % 4 < 3 else self.random.choice(targets)
            x, y = centre(target)
            self.act(player, f"tap {x} {y}")
            self.act(player, "wait 0.3")
        else:
            self.act(player, "wait 0.5")

    def loading(self, state, nodes):
        # A busy overlay ends with its reply or its time-out (at most 30 s), whatever the reply held.
        return not state["scene"] or state["scene"] == "TempSence" or BUSY in state["windows"] or any(
            node["class"] == "LoadingBattleLayer" for node in nodes)

    def return_to_lobby(self, player):
        step, waited = 0, 0
        while step < MOST_STEPS_TO_LEAVE:
            state = player.state()
            nodes = player.tree()
            if in_lobby(state, nodes):
                return
            if self.loading(state, nodes) and waited < MOST_SECONDS_LOADING:
                # A scene on its way, such as a battle that waits for its players, is waited for.
                self.act(player, "wait 1")
                waited += 1
                continue
            step += 1
            if self.answer_quit_question(player, nodes):
                continue
            question = next((node for node in nodes if LEAVE_BATTLE.match(node.get("text", ""))), None)
            ok = [node for node in nodes if node.get("text") == "OK"]
            if question and ok:
                x, y = centre(ok[-1])
                self.act(player, f"tap {x} {y}")
                self.act(player, "wait 1")
                continue
            self.leave_once(player, state, nodes, step)
        state = player.state()
        self.fail_here(player, f"cannot leave {state['windows'] or state['scene']}")

    def wander(self, player, count):
        """`count` random actions from the lobby, leaving each window again; gives the windows and scenes reached."""
        opened = set()
        budget = None
        for done in range(count):
            nodes = player.tree()
            if self.answer_quit_question(player, nodes):
                continue
            state = self.act(player, self.random_action(nodes))
            layers = plain_windows(state, player.tree()) if state["scene"] == LOBBY else []
            away = state["scene"] != LOBBY or state["windows"] or layers
            if away:
                names = state["windows"] or [f"window closed by {picture}" for picture in layers] or [state["scene"]]
                opened.update(name for name in names if name)
                if budget is None:
                    budget = self.random.randrange(MOST_ACTIONS_IN_A_WINDOW)
                budget -= 1
            if away and budget < 0:
                self.return_to_lobby(player)
                budget = None
            if done % 500 == 499:
                print(f"monkey: {done + 1} actions, reached {sorted(opened)}", file=sys.stderr, flush=True)
        self.return_to_lobby(player)
        print(f"monkey: {count} actions, reached {sorted(opened)}", file=sys.stderr, flush=True)
        return opened

    def test_random_touches_never_crash_and_every_window_can_be_left(self):
        player = self.player()
        player.register("Monkey")
        player.tap("text", "Skip guide ›")
        player.send("wait 1")
        self.assertTrue(self.wander(player, self.count), "no window opened at all")


if __name__ == "__main__":
    unittest.main()
